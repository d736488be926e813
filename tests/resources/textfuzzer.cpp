// libFuzzer target: the text readers. The input is read as a language pack; every text
// in it goes through the markup parser, and its rows are played as a dialogue (the actor,
// then its lines) to the end. Only exceptions may stop a reader, never a crash.
// Seeds: tests/resources/fuzzseeds/text.
#include "core/logger.h"
#include "resources/csvparser.h"
#include "resources/dialogscript.h"
#include "resources/textparser.h"
#include "resources/utf8string.h"

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Velkor;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const CSVParser rows(in);

  const IO::ProfileNumbers numbers = [](const std::string& key) { return static_cast<double>(key.size()) * 1.5; };
  std::vector<IO::DialogPiece> pieces;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CSVParser::Row& row = rows[static_cast<int>(i)];
    for (const std::string& field : row) {
      (void)UTF8String(field).codepoints();
      try {
        const auto root = IO::TextParser().parse(field, numbers);
        (void)root->length();
      } catch (const std::exception&) {
      }
    }
    if (row.empty()) continue;
    const double speed = row[0].empty() ? -1.0 : static_cast<double>(static_cast<unsigned char>(row[0][0]) % 4) * 0.01;
    pieces.emplace_back(row[0], std::vector<std::string>(row.begin() + 1, row.end()), speed);
  }

  IO::DialogScript dialogue(pieces, 0.02);
  // Every confirm either finishes the line typing or moves on: the end comes within two
  // confirms a line.
  for (size_t step = 0; step < 2 * size + 4 && !dialogue.isDone(); ++step) {
    dialogue.update(0.05);
    (void)dialogue.characters();
    (void)dialogue.currentLine();
    (void)dialogue.actor();
    dialogue.moveToNext();
  }
  return 0;
}
