// The Pedigree Print features behind the main menu, and the list offered at exit.
#include "pedigree/pedigree_module.h"

namespace pedigree {

PedigreeModule::PedigreeModule(frame::Frame& frame)
    : frame_(frame), table_(frame), charts_(frame, table_), display_(frame, table_, charts_), roots_(frame, table_) {}

void PedigreeModule::Run(int selection) {
  switch (selection) {
    case kDisplay: display_.Run(); break;
    case kRoots: roots_.Run(); break;
    case kFourGeneration:
    case kSixGeneration: charts_.Run(selection); break;
    default: break;
  }
}

void PedigreeModule::OfferListSave() {
  const ChartAssembly& assembly = charts_.assembly();
  if (!assembly.listAvailable) return;
  // Only people whose record is in use are saved; a number beyond the
  // database, which bad pointers can leave in the list, is not.
  auto inUse = [this](long n) {
    if (n < 1 || n > frame_.PedMaximum() || n > frame_.PedFile().Count()) return false;
    return frame_.ReadPerson(n).inUse;
  };
  frame_.selection().OfferSave(assembly.chartList, inUse);
}

}  // namespace pedigree
