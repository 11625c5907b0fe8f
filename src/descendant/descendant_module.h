// The Descendant Print module's features. They come with later work; until then
// every main-menu item returns straight to the main menu.
#pragma once

#include "frame/frame.h"

namespace descendant {

class DescendantModule : public frame::Features {
 public:
  explicit DescendantModule(frame::Frame& frame) : frame_(frame) {}
  void Run(int selection) override;

 private:
  frame::Frame& frame_;
};

}  // namespace descendant
