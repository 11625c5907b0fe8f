// Group Print: nuclear families, the Fruits tree, group and facts sheets.
#include "frame/program.h"
#include "group/group_module.h"

int main(int argc, char** argv) {
  return frame::RunModule(frame::ModuleId::Group, [](frame::Frame& frame) -> std::unique_ptr<frame::Features> {
    return std::make_unique<group::GroupModule>(frame);
  }, argc, argv);
}
