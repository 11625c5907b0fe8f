// The SVG writer: read back by an XML parser, every name a <text> element
// with its transform, fills by the colouring, and the escaping of texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "chart/svg_output.h"

namespace chart {
namespace {

std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/qz7-chart-svg-" + std::to_string(::getpid()) + "-" + name;
}

// What python's XML parser reads of the file: one line per element of
// interest ("text|TRANSFORM|CONTENT", "fill|COLOUR"), or its error.
std::string Parsed(const std::string& svg) {
  const std::string path = TempPath("chart.svg");
  std::ofstream(path, std::ios::binary) << svg;
  const std::string script =
      "import sys, xml.etree.ElementTree as ET\n"
      "ns = '{http://www.w3.org/2000/svg}'\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "for e in root.iter():\n"
      "    if e.tag == ns + 'text': print('text|%s|%s' % (e.get('transform', ''), e.text))\n"
      "    elif e.tag in (ns + 'rect', ns + 'path') and e.get('fill') != '#ffffff': print('fill|' + e.get('fill'))\n";
  const std::string scriptPath = TempPath("read.py");
  std::ofstream(scriptPath) << script;
  std::string out;
  FILE* pipe = ::popen(("python3 '" + scriptPath + "' '" + path + "' 2>&1").c_str(), "r");
  char buffer[4096];
  for (std::size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pipe != nullptr) ::pclose(pipe);
  std::remove(path.c_str());
  std::remove(scriptPath.c_str());
  return out;
}

Text Named(const std::string& text, double angle = 0) {
  Text t;
  t.text = text;
  t.at = Point{50, 60};
  t.angle = angle;
  return t;
}

// A fan's root as a whole disc and one ring segment, and a box.
Layout Fan() {
  Layout layout;
  layout.width = 400;
  layout.height = 400;
  Segment root;
  root.centre = Point{200, 200};
  root.outer = 50;
  root.start = -90;
  root.end = 270;
  root.ped = 1;
  root.sex = Sex::Female;
  root.texts.push_back(Named("Ada <Countess> & \"Lady\""));
  Segment father = root;
  father.inner = 50;
  father.outer = 100;
  father.start = 180;
  father.end = 270;
  father.sex = Sex::Male;
  father.texts = {Named("George BYRON", -45)};
  Segment empty = father;
  empty.start = 270;
  empty.end = 360;
  empty.ped = 0;
  empty.texts.clear();
  layout.segments = {root, father, empty};
  Box box;
  box.rect = Rect{10, 10, 80, 30};
  box.ped = 3;
  box.reference = true;
  box.texts.push_back(Named("see No. 12"));
  layout.boxes.push_back(box);
  layout.texts.push_back(Named("Ancestors of Ada, 01-04-2027"));
  return layout;
}

TEST(SvgOutput, NamesAreTextElementsTurnedByATransform) {
  const std::string read = Parsed(WriteSvg(Fan(), Colouring::Sex));
  EXPECT_NE(read.find("text||Ada <Countess> & \"Lady\"\n"), std::string::npos) << read;
  EXPECT_NE(read.find("text|rotate(-45 50 60)|George BYRON\n"), std::string::npos) << read;
  EXPECT_NE(read.find("text||see No. 12\n"), std::string::npos) << read;
  EXPECT_NE(read.find("text||Ancestors of Ada, 01-04-2027\n"), std::string::npos) << read;
}

TEST(SvgOutput, FillsFollowTheColouring) {
  const std::string bySex = Parsed(WriteSvg(Fan(), Colouring::Sex));
  // Female root, male father, the empty place white, the reference paler.
  std::vector<std::string> fills;
  for (std::size_t at = 0; (at = bySex.find("fill|", at)) != std::string::npos; at += 5)
    fills.push_back(bySex.substr(at + 5, 7));
  ASSERT_EQ(fills.size(), 3u) << bySex;
  EXPECT_NE(fills[0], fills[1]);
  EXPECT_NE(fills[2], fills[0]);
  EXPECT_EQ(Parsed(WriteSvg(Fan(), Colouring::None)).find("fill|"), std::string::npos);
}

TEST(SvgOutput, AWholeCircleIsDrawnInHalves) {
  const std::string svg = WriteSvg(Fan(), Colouring::Sex);
  // The root's disc: from the top, round by the bottom, back to the top.
  EXPECT_NE(svg.find("d=\"M200,150 A50,50 0 0 1 200,250 A50,50 0 0 1 200,150 Z\""), std::string::npos) << svg;
  // A ring segment: out, along, in, back.
  EXPECT_NE(svg.find("d=\"M100,200 A100,100 0 0 1 200,100 L200,150 A50,50 0 0 0 150,200 Z\""), std::string::npos)
      << svg;
}

TEST(SvgOutput, TextsAreEscapedForXml) {
  const std::pair<std::string, std::string> cases[] = {
      {"O'Neil & <Sons> \"Ltd\"", "O&apos;Neil &amp; &lt;Sons&gt; &quot;Ltd&quot;"},
      {"Zoë Åström 李", "Zoë Åström 李"},                   // whole UTF-8 kept
      {std::string("a\x01") + "b\tc", "a\xEF\xBF\xBD" "b\tc"},  // controls XML forbids
      {"x\xC3", "x\xEF\xBF\xBD"},                            // a sequence cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // too long a form
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+FFFF
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(XmlEscaped(in), out) << in;
  // Whatever the bytes, the file stays XML.
  Layout layout = Fan();
  layout.texts.push_back(Named(std::string("\x01\xFF\xFE<&") + "\xF4\x90\x80\x80"));
  EXPECT_EQ(Parsed(WriteSvg(layout, Colouring::Sex)).find("Error"), std::string::npos);
}

}  // namespace
}  // namespace chart
