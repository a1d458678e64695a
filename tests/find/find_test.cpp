// Find: what matches what was typed, in which order, and what the window
// shows and marks for each match.
#include <gtest/gtest.h>

#include "find/FindFolding.h"
#include "find/FindIndex.h"
#include "model/ModelBuilders.h"
#include "support/ScopedEnvironment.h"

namespace {

using find::TFindIndex;
using find::TFoundKind;

TEST(FindFolding, CaseAndTheAccentsOfWindows1252LettersDoNotCount) {
  EXPECT_EQ(find::FoldForFind("Café CRÈME Œuvre Škoda ÿ"), "cafe creme œuvre skoda y");
  // These letters have no accent to strip, so they are only lowercased.
  EXPECT_EQ(find::FoldForFind("Straße Æble"), "straße æble");
  // Letters outside Windows-1252 are left as they are, not even lowercased. Bytes that are not
  // UTF-8 pass through unchanged.
  EXPECT_EQ(find::FoldForFind("ΑΒΓ \xff\xfe"), "ΑΒΓ \xff\xfe");  // beyond the code page, and no UTF-8
  // The marked part of the original is the whole of each matched letter.
  const std::string text = "Über CAFÉ-Crème";
  // "Über " folds to "uber ", 5 bytes, so 5 and 4 select "cafe" in the folded text. OriginalSpan
  // maps that back to offset 6 and length 5 in the original, since Ü and É each take two bytes
  // there.
  const find::TTextSpan span = find::OriginalSpan(text, find::FoldForFind("Über ").size(), 4);
  EXPECT_EQ(text.substr(span.offset, span.length), "CAFÉ");
}

TEST(FindIndex, ListsEveryKindOfRecordInTheTreesOrderThenThePlannedHoursByDay) {
  ScopedEnvironment environment;
  // LC_ALL is fixed to C so the result does not vary with the machine's locale.
  environment.Set("LC_ALL", "C");
  TProjects projects;
  THours hours;
  projects.Categories.Add("Affiliate sites");
  projects.Categories.Add("Marketing");
  TProject& launch = AddProject(projects, "Spring Launch", "Marketing");
  AddTask(launch, false, "Design banner set", "Ask about the affiliate\r\nbanner sizes");
  AddTask(launch, false, "Affiliate links", "the affiliate program");
  AddProject(projects, "Newsletter", "Marketing");
  AddHour(hours, "12/14/2026", "3:00 PM", "Call the AFFILIATE manager");
  AddHour(hours, "12/14/2026", "9:00 AM", "Write to affiliates");
  AddHour(hours, "1/2/2026", "12:00 PM", "Affiliate payouts");

  const TFindIndex index(projects, hours);
  // An empty query finds nothing, not everything.
  EXPECT_TRUE(index.Find("").empty());
  std::vector<std::string> lines;
  // The query is folded too, so its accented é still matches plain "affiliate" in any case.
  for (const find::TFound& found : index.Find("affiliaté")) {
    const find::TFoundLine line = index.Describe(found);
    lines.push_back(line.text.substr(0, line.mark_offset) + "[" + line.text.substr(line.mark_offset, line.mark_length) +
                    "]" + line.text.substr(line.mark_offset + line.mark_length));
  }
  // Categories come first, then the tree as category › project › task. Newsletter has no match and
  // gives no line. The hours follow sorted by day and then by time, so the hour added last sorts
  // first because its day is earlier. The CRLF in the notes shows as two spaces.
  const std::vector<std::string> expected = {
      "[Affiliate] sites",
      "Marketing › Spring Launch › Design banner set — Ask about the [affiliate]  banner sizes",
      "Marketing › Spring Launch › [Affiliate] links",
      "Calendar › 1/2/2026 › 12:00 PM — [Affiliate] payouts",
      "Calendar › 12/14/2026 › 9:00 AM — Write to [affiliate]s",
      "Calendar › 12/14/2026 › 3:00 PM — Call the [AFFILIATE] manager",
  };
  EXPECT_EQ(lines, expected);
}

TEST(FindIndex, LongNotesShowTheTextAroundTheMatch) {
  TProjects projects;
  THours hours;
  TProject& project = AddProject(projects, "P", "C");
  AddTask(project, false, "T", std::string(100, 'x') + "needle" + std::string(100, 'y'));
  const TFindIndex index(projects, hours);
  const find::TFoundLine line = index.Describe(index.Find("NEEDLE").at(0));
  // Long notes are cut to 40 characters on each side of the match, with an ellipsis where text was
  // dropped, and the mark still covers the match.
  EXPECT_EQ(line.text, "C › P › T — …" + std::string(40, 'x') + "needle" + std::string(40, 'y') + "…");
  EXPECT_EQ(line.text.substr(line.mark_offset, line.mark_length), "needle");
}

}  // namespace
