// Descendants with their spouses, placed as a tidy layered tree.
#include "chart/descendant_units.h"

#include <algorithm>

#include "chart/ancestor_slots.h"
#include "chart/layout_parts.h"

namespace chart::parts {
namespace {

// Turns a person's descendants into a flat list of units, then into boxes and lines. The
// constructor runs the whole recursion through Visit, which numbers people, records in owners_
// where each is drawn in full and marks in referred_ whose number has to show. Draw only reads
// that state, so a reference from elsewhere must be registered before it runs. Units name their
// children by index into units_, and the same indices serve for the layout nodes, their centres
// and the rectangles that the lines start from.
constexpr double kSpouseGap = 10, kSeparation = 14;
// The band between two rows, where the lines run: first the joins of each
// couple, then the bars over each marriage's children.
constexpr double kRowGap = 50;

}  // namespace

DescendantUnits::DescendantUnits(const Tree& tree, long root, int generations, long laterNumbers,
                                 std::vector<std::string>& notes)
    : tree_(tree), generations_(generations), laterNumbers_(laterNumbers), notes_(notes) {
  // An unknown root leaves units_ empty, and Draw then adds nothing.
  if (tree.Find(root)) Visit(root, 0);
}

// The unit of `ped` and, depth first, those of the children; a unit's index
// is below those of its children.
int DescendantUnits::Visit(long ped, int depth) {
  // The unit is kept by index and looked up again at each use, because the recursion below grows
  // units_ and may move its elements.
  const int index = static_cast<int>(units_.size());
  units_.push_back(Unit{ped, depth, false, {}});
  const auto owner = owners_.find(ped);
  // Someone already drawn as a descendant gets a reference unit without weddings, which also ends
  // the recursion on looped data. path_ holds just the line from the root to here, so finding ped
  // in it tells a loop from a person reached through two branches.
  if (owner != owners_.end() && !owner->second.asSpouse) {
    units_[static_cast<std::size_t>(index)].reference = true;
    referred_[ped] = true;
    if (std::find(path_.begin(), path_.end(), ped) != path_.end()) {
      const std::string note = LoopNote(*tree_.Find(ped), ped, "descendant", 0);
      if (std::find(notes_.begin(), notes_.end(), note) == notes_.end()) notes_.push_back(note);
    }
    return index;
  }
  // Someone drawn so far only as a spouse is drawn in full here, with his or
  // her descendants; the spouse's box becomes the reference.
  if (owner != owners_.end()) {
    referred_[ped] = true;
  } else {
    numbers_[ped] = NextNumber();
  }
  // Recorded before the marriages are walked, so that meeting the same person further down finds
  // an owner.
  owners_[ped] = Owner{index, false};
  path_.push_back(ped);
  // With 4 generations the depths run from 0 to 3, and depth 3 asks for Spouses instead of
  // Marriages.
  const bool last = depth + 1 >= generations_;
  for (const Marriage& marriage : last ? tree_.Spouses(ped) : tree_.Marriages(ped)) {
    Wedding wedding;
    // A spouse number that is 0, the person's own or unknown to the tree leaves wedding.spouse at
    // 0. The date is dropped with it, but the children are still visited.
    if (marriage.spouse > 0 && marriage.spouse != ped && tree_.Find(marriage.spouse)) {
      wedding.spouse = marriage.spouse;
      wedding.date = marriage.date;
      if (owners_.count(marriage.spouse)) {
        referred_[marriage.spouse] = true;
      } else {
        numbers_[marriage.spouse] = NextNumber();
        owners_[marriage.spouse] = Owner{index, true};
      }
    }
    for (const long child : marriage.children)
      if (tree_.Find(child)) wedding.children.push_back(Visit(child, depth + 1));
    if (wedding.spouse == 0 && wedding.children.empty()) continue;
    units_[static_cast<std::size_t>(index)].weddings.push_back(std::move(wedding));
  }
  path_.pop_back();
  return index;
}

void DescendantUnits::Draw(Layout& layout, const TextMeasure& measure) const {
  if (units_.empty()) return;
  auto spouses = [](const Unit& unit) {
    return static_cast<double>(
        std::count_if(unit.weddings.begin(), unit.weddings.end(), [](const Wedding& w) { return w.spouse != 0; }));
  };
  std::vector<TidyNode> nodes(units_.size());
  for (std::size_t i = 0; i < units_.size(); ++i) {
    const Unit& unit = units_[i];
    // A person with two spouses takes 130 + 2 * 140 = 410.
    nodes[i].size = kBoxWidth + spouses(unit) * (kBoxWidth + kSpouseGap);
    for (const Wedding& w : unit.weddings)
      nodes[i].children.insert(nodes[i].children.end(), w.children.begin(), w.children.end());
  }
  const std::vector<double> centres = TidyCentres(nodes, kSeparation);

  auto box = [&](long ped, bool reference, double x, int depth, const std::string& married) {
    const Person& person = *tree_.Find(ped);
    Box b;
    // Rows start 112 apart (62 + 50), whatever the height of the boxes in them.
    b.rect = {x, depth * (kBoxHeight + kRowGap), kBoxWidth, reference ? kReferenceHeight : kBoxHeight};
    b.ped = ped;
    b.generation = depth;
    b.sex = person.sex;
    b.reference = reference;
    const long number = numbers_.at(ped);
    BoxFrame frame(b.rect);
    b.texts =
        FillFrame(frame,
                  reference ? ReferenceLines(person, number, kDateSize + 1)
                            : PersonLines(person, referred_.count(ped) ? number : 0, kNameSize, kDateSize, married),
                  measure);
    layout.boxes.push_back(std::move(b));
    return layout.boxes.back().rect;
  };

  // Each unit's boxes first, so that its children's boxes are known when its
  // lines are drawn.
  std::vector<Rect> own(units_.size());
  std::vector<std::vector<Rect>> spouseBoxes(units_.size());
  for (std::size_t i = 0; i < units_.size(); ++i) {
    const Unit& unit = units_[i];
    double x = centres[i] - nodes[i].size / 2;
    own[i] = box(unit.ped, unit.reference, x, unit.depth, {});
    for (const Wedding& w : unit.weddings) {
      if (w.spouse == 0) continue;
      x += kBoxWidth + kSpouseGap;
      const Owner& owner = owners_.at(w.spouse);
      // A spouse who was later met as a descendant has asSpouse false by now, so this box becomes
      // a reference.
      const bool full = owner.asSpouse && owner.unit == static_cast<int>(i);
      spouseBoxes[i].push_back(box(w.spouse, !full, x, unit.depth, w.date));
    }
  }
  for (std::size_t i = 0; i < units_.size(); ++i) {
    const Unit& unit = units_[i];
    const Rect& person = own[i];
    const auto count = static_cast<double>(unit.weddings.size());
    // Each wedding needs one level for its join and one for its bar. Two weddings keep the step of
    // 5: joins at 10 and 5 below the box, bars at 15 and 20. Five weddings shrink it to 44 / 11 =
    // 4, which puts the lowest bar at 40, still above the next row at 50.
    const double step = std::min(5.0, (kRowGap - 6) / (2 * count + 1));
    const double bottom = person.Bottom();
    std::size_t named = 0;
    for (std::size_t k = 0; k < unit.weddings.size(); ++k) {
      const Wedding& w = unit.weddings[k];
      const double from = person.x + kBoxWidth * static_cast<double>(k + 1) / (count + 1);
      // The first marriage's join runs lowest, so that no later join crosses
      // its children's drop.
      const double join = bottom + step * (count - static_cast<double>(k));
      const double bar = bottom + step * (count + static_cast<double>(k) + 1);
      std::vector<Point> down{{from, bottom}};
      if (w.spouse != 0) {
        // spouseBoxes skips weddings without a spouse, so it is indexed by named and not by k.
        const Rect& spouse = spouseBoxes[i][named++];
        const double to = spouse.x + kBoxWidth / 4;
        layout.lines.push_back({{{to, spouse.Bottom()}, {to, join}, {from, join}, {from, bottom}}});
        down.push_back({from, join});
        down.push_back({to, join});
        down.push_back({to, bar});
      } else {
        down.push_back({from, bar});
      }
      for (const int child : w.children) {
        const Rect& c = own[static_cast<std::size_t>(child)];
        // Each child gets its own full line from the parent, retracing the shared part.
        std::vector<Point> line = down;
        line.push_back({c.x + c.width / 2, bar});
        line.push_back({c.x + c.width / 2, c.y});
        layout.lines.push_back({std::move(line)});
      }
    }
  }
  for (const Box& b : layout.boxes) {
    layout.width = std::max(layout.width, b.rect.Right());
    layout.height = std::max(layout.height, b.rect.Bottom());
  }
}

}  // namespace chart::parts
