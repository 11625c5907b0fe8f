// Pedigree Print: pedigrees on the screen, the Roots tree, pedigree charts.
#include "frame/program.h"
#include "pedigree/pedigree_module.h"

int main(int argc, char** argv) {
  return frame::RunModule(frame::ModuleId::Pedigree, [](frame::Frame& frame) -> std::unique_ptr<frame::Features> {
    return std::make_unique<pedigree::PedigreeModule>(frame);
  }, argc, argv);
}
