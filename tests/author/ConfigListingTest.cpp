// The author's tool lists discmenu.cfg line by line; what it says a key holds must be what
// the menu's own reader answers, and the lines it names must be the editor's lines.
#include "author/ConfigListing.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/system/Profile.h"

namespace {

using namespace std::string_literals;

// What the reader answers for the key, against what the listing says answers it.
void ExpectAgree(const std::string& bytes, const std::string& section, const std::string& key) {
  const TProfile profile(bytes);
  const TConfigListing listing(bytes);
  const std::optional<std::string_view> read = profile.Find(section, key);
  const TListedKey* listed = listing.Find(section, key);
  ASSERT_EQ(read.has_value(), listed != nullptr) << section << "/" << key;
  if (read) {
    EXPECT_EQ(*read, listed->Value) << section << "/" << key;
  }
}

TEST(ConfigListing, AgreesWithTheReaderOnTrickyLines) {
  const std::string bytes =
      "\xEF\xBB\xBF"
      "Before=the first section\r\n"
      "[Settings]\r\n"
      "  Title  =  \"quoted\"  \r\n"
      "Title=second\n"
      "Lone='half\r"
      "Cut=before\0after\n"
      "; Comment=no\n"
      "Semi=value ; kept\n"
      "[settings]\n"
      "Border=On\n"
      "[Open\n"
      "Key=unreadable\n"
      "[Button1] trailing\n"
      "Graphic=b.bmp\n"
      "NoEquals\n"s;
  for (const char* key : {"Before", "Title", "Lone", "Cut", "Comment", "Semi", "Border"})
    ExpectAgree(bytes, "Settings", key);
  ExpectAgree(bytes, "Open", "Key");
  ExpectAgree(bytes, "Button1", "Graphic");
}

TEST(ConfigListing, NamesTheLinesAnEditorShows) {
  const TConfigListing listing("[A]\r\nOne=1\r\n\r\nTwo=2\rThree=3\nOne=again\n");
  EXPECT_EQ(listing.Find("A", "One")->Line, 2);
  EXPECT_EQ(listing.Find("A", "Two")->Line, 4);
  EXPECT_EQ(listing.Find("A", "Three")->Line, 5);
  EXPECT_EQ(listing.Keys().back().Line, 6);
  EXPECT_EQ(listing.Keys().back().FirstLine, 2);
}

TEST(ConfigListing, AgreesWithTheReaderOnRandomFiles) {
  std::mt19937 random(14);
  const std::string pieces[] = {
      "[S]", "[s]", "[T", "k=v", "K = w ", "k=\"q\"", "j='x'", "; c",
      "=e",  "k",   "\r", "\n",  "\r\n",   " ",       "\t",    std::string(1, '\0')};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int i = 0; i < 12; ++i) bytes += pieces[random() % std::size(pieces)];
    for (const char* section : {"S", "T"})
      for (const char* key : {"k", "j", ""}) ExpectAgree(bytes, section, key);
  }
}

}  // namespace
