/*
 * Checks how SplitCommaText cuts a text into fields, comparing each text of a table with the
 * fields it must give, from empty text through quoted blanks, commas and doubled quotes to
 * multi-byte letters.
 */
#include "platform/text/CommaText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* text;
  std::vector<std::string> fields;
};

TEST(CommaText, SplitsAtCommasAndBlanksAndHonoursQuotes) {
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"0,-1,372", {"0", "-1", "372"}},
      {"0 -1\t372", {"0", "-1", "372"}},
      {"  0 , -1 ,372  ", {"0", "-1", "372"}},
      {"1,,2", {"1", "", "2"}},
      {",", {"", ""}},
      {"1,", {"1", ""}},
      {"1, ", {"1", ""}},
      {"\"0\",\"-1\"", {"0", "-1"}},
      {"\"1 2\",3", {"1 2", "3"}},
      {"\"a,b\" c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"\",x", {"", "x"}},
      {"\"open", {"open"}},
      {"\"a\"b", {"a", "b"}},
      {"a\"b", {"a\"b"}},
      {"あ,い", {"あ", "い"}},
  };
  // A comma leaves an empty field after it, even before trailing blanks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitCommaText(c.text), c.fields);
  }
}

}  // namespace
