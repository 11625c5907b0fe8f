// Descendant Print: extended families, posterity, descendant charts and lists.
#include "descendant/descendant_module.h"
#include "frame/program.h"

int main(int argc, char** argv) {
  return frame::RunModule(frame::ModuleId::Descendant, [](frame::Frame& frame) -> std::unique_ptr<frame::Features> {
    return std::make_unique<descendant::DescendantModule>(frame);
  }, argc, argv);
}
