// The Group Print module's features. They come with later work; until then
// every main-menu item returns straight to the main menu.
#pragma once

#include "frame/frame.h"

namespace group {

class GroupModule : public frame::Features {
 public:
  explicit GroupModule(frame::Frame& frame) : frame_(frame) {}
  void Run(int selection) override;

 private:
  frame::Frame& frame_;
};

}  // namespace group
