// What the four chart kinds share: a person's lines of text, fitting them into
// a box or a ring segment, the layered tree placement, the title and notes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/layouts.h"

namespace chart::parts {

inline constexpr double kMinimumSize = 6;  // the smallest readable text
inline constexpr double kLeading = 0.15;   // space between lines, as a part of the size
// The sizes of names and dates in the boxes of every chart.
inline constexpr double kNameSize = 9, kDateSize = 7;

// One line a box or segment may show: its forms, the fullest first, and the
// rank at which it is given up for room (the highest first).
struct TextLine {
  std::vector<std::string> forms;
  double size = 8;
  bool bold = false;
  int rank = 0;
  bool cutLast = false;  // the last form may then be cut letter by letter ("Smi…")
  // A name's line holds its full form only; the shorter forms are made from
  // the person when it does not fit.
  const Person* names = nullptr;
};

// The forms of a name: in full, then the given names cut to initials one by
// one, then the last name alone (which PersonLines lets be cut).
std::vector<std::string> NameForms(const Person& person);
std::string FullName(const Person& person);

// The lines of a person drawn in full: the name, birth date, birth place and
// death date, the date of the marriage that puts a spouse's box there, and
// the box's own number when another box refers to it.
std::vector<TextLine> PersonLines(const Person& person, long ownNumber, double nameSize, double dateSize,
                                  const std::string& married = {});
// The lines of a reference box: the name and "see No. N".
std::vector<TextLine> ReferenceLines(const Person& person, long firstNumber, double nameSize);

// The first form that fits `width`, at the largest size from `size` down to
// kMinimumSize; nothing when none fits. The text's point is left to the
// caller. `widths` keeps each form's width at `size` for the next call.
std::optional<Text> FitText(const TextLine& line, double size, double width, const TextMeasure& measure,
                            std::vector<double>& widths);
inline std::optional<Text> FitText(const TextLine& line, double width, const TextMeasure& measure) {
  std::vector<double> widths;
  return FitText(line, line.size, width, measure, widths);
}

// Where the lines of one box or segment go. Plan takes the sizes of the lines
// chosen and says whether they can stand there at all; then each line i has
// a width it must keep within and a place for its text.
class TextFrame {
 public:
  virtual ~TextFrame() = default;
  virtual bool Plan(const std::vector<double>& sizes) = 0;
  virtual double Width(std::size_t i) const = 0;
  virtual void Place(std::size_t i, Text& text) const = 0;
};

// The texts of `lines` in `frame`: all lines if they fit, else the lines of
// highest rank are given up one by one; at the last the lines left are tried
// at the smallest size. Empty when not even one line fits.
std::vector<Text> FillFrame(TextFrame& frame, const std::vector<TextLine>& lines, const TextMeasure& measure);

// Lines stacked in a box, centred.
class BoxFrame : public TextFrame {
 public:
  explicit BoxFrame(const Rect& rect, double padding = 3) : rect_(rect), padding_(padding) {}
  bool Plan(const std::vector<double>& sizes) override;
  double Width(std::size_t) const override { return rect_.width - 2 * padding_; }
  void Place(std::size_t i, Text& text) const override;

 private:
  Rect rect_;
  double padding_;
  std::vector<double> baselines_;
};

// Lines in a ring segment, across the radius (tangential) or along it (radial),
// turned so that they read from the left or from below.
class SegmentFrame : public TextFrame {
 public:
  SegmentFrame(const Segment& segment, bool radial) : segment_(segment), radial_(radial) {}
  bool Plan(const std::vector<double>& sizes) override;
  double Width(std::size_t i) const override { return widths_[i]; }
  void Place(std::size_t i, Text& text) const override;

 private:
  Segment segment_;
  bool radial_;
  std::vector<double> widths_;
  std::vector<Point> points_;
  double angle_ = 0;
};

// Horizontal lines in the middle of a fan (a disc or a sector of at least 180
// degrees), above the centre unless the fan is whole.
class CentreFrame : public TextFrame {
 public:
  explicit CentreFrame(const Segment& segment) : segment_(segment) {}
  bool Plan(const std::vector<double>& sizes) override;
  double Width(std::size_t i) const override { return widths_[i]; }
  void Place(std::size_t i, Text& text) const override;

 private:
  Segment segment_;
  std::vector<double> widths_, baselines_;
};

// A layered tree placed tidily: each node's children side by side in order,
// as close as the rows below allow, the node centred over them. Nodes come in
// an order where a parent stands before its children (node 0 the root); the
// result is each node's centre along the rows, the leftmost edge at 0. Time
// is linear in the nodes for a bounded number of rows.
struct TidyNode {
  double size = 0;  // the node's extent along its row
  std::vector<int> children;
};
std::vector<double> TidyCentres(const std::vector<TidyNode>& nodes, double separation);

// The chart's title above, its notes and the database's name below: moves
// every box, segment, line and text of `layout` down by the title's band,
// widens and heightens the canvas for them and adds their texts.
void Frame(Layout& layout, const ChartOptions& options, const TextMeasure& measure);

// Moves everything in the layout by (dx, dy).
void Shift(Layout& layout, double dx, double dy);

// Moves the layout so that `bounds` (what is drawn of it) starts at the
// canvas's top left corner, and makes the canvas as large as `bounds`.
void FitCanvas(Layout& layout, const Rect& bounds);

}  // namespace chart::parts
