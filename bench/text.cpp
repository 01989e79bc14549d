// Sorting and searching a large library's titles: the smart alphabetical order over
// 100,000 mixed-script titles, and one word-containment pass over all of them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "kit/library/SearchPredicates.h"
#include "kit/library/SmartAlphabeticalCompare.h"

namespace {

// Every benchmark works over this many titles, and item counts are iterations times this.
constexpr std::size_t kTitleCount = 100'000;

// Latin words mix plain ASCII with accented and ligature forms, so comparison and search meet
// multi-byte UTF-8 often.
constexpr std::array<std::string_view, 32> kLatin = {
    "Love",   "Night",  "Road",   "Blue",  "Dream",  "Song",  "Heart", "Fire",
    "Rain",   "Summer", "Lights", "Café",  "Über",   "Niño",  "Élan",  "Straße",
    "Señor",  "Zoë",    "Mötley", "Déjà",  "Vu",     "Ærø",   "Ça",    "Crüe",
    "Mañana", "Façade", "Björk",  "Sigur", "Résumé", "Águas", "Łódź",  "Kærlighed"};
constexpr std::array<std::string_view, 8> kCyrillic = {"Привет", "Звезда", "Кино",  "Ночь",
                                                       "Город",  "Мама",   "Весна", "Ёлка"};
constexpr std::array<std::string_view, 6> kGreek = {"Αγάπη", "Θάλασσα", "Ήλιος",
                                                    "Νύχτα", "Όνειρο",  "Ελπίδα"};
constexpr std::array<std::string_view, 8> kJapanese = {"東京", "さくら",     "カタカナ", "夜",
                                                       "恋",   "ありがとう", "花火",     "ゆめ"};
constexpr std::array<std::string_view, 6> kArabic = {"حبيبي", "ليل", "قمر", "سلام", "نور", "أمل"};
// About a quarter of titles start with one of these, so leading articles, punctuation and digits
// appear throughout the list.
constexpr std::array<std::string_view, 8> kPrefixes = {"The ", "...", "(",   "\"",
                                                       "¡",    "1 ",  "99 ", "2001: "};

template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& words, std::mt19937& engine) {
  // The raw engine output modulo N picks the word: no distribution object, so the choice does not
  // depend on the standard library.
  return words[engine() % N];
}

// The same titles on every run: a fixed seed and no distribution objects, whose output
// differs between standard libraries.
std::vector<std::string> makeTitles() {
  std::mt19937 engine(20240611);
  std::vector<std::string> titles;
  titles.reserve(kTitleCount);
  for (std::size_t i = 0; i < kTitleCount; ++i) {
    std::string title;
    if (engine() % 4 == 0) title += pick(kPrefixes, engine);
    // Values 0 to 5 fall to the default, so six titles in ten are Latin; 6 to 9 each give one
    // script, e.g. 6 makes every word Cyrillic.
    const unsigned script = engine() % 10;
    // One to four words, all drawn from the single script chosen above.
    const unsigned words = 1 + engine() % 4;
    for (unsigned w = 0; w < words; ++w) {
      if (w > 0) title += ' ';
      switch (script) {
        case 6:
          title += pick(kCyrillic, engine);
          break;
        case 7:
          title += pick(kGreek, engine);
          break;
        case 8:
          title += pick(kJapanese, engine);
          break;
        case 9:
          title += pick(kArabic, engine);
          break;
        default:
          title += pick(kLatin, engine);
      }
    }
    // One title in eight gets a year from 1990 to 2024 (1990 plus 0 to 34).
    if (engine() % 8 == 0) title += " (Remastered " + std::to_string(1990 + engine() % 35) + ")";
    titles.push_back(std::move(title));
  }
  return titles;
}

const std::vector<std::string>& titles() {
  // Built on the first call and then shared by every benchmark in the run.
  static const std::vector<std::string> generated = makeTitles();
  return generated;
}

void SmartSortTitles(benchmark::State& state) {
  for (auto _ : state) {
    // The copy is made untimed, so each iteration sorts the unsorted list afresh and only the sort
    // is measured.
    state.PauseTiming();
    std::vector<std::string> list = titles();
    state.ResumeTiming();
    // Titles comparing equal keep their generated order, so the output is the same on every run.
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
      return hvkit::smartAlphabeticalCompare(a, b) < 0;
    });
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTitleCount));
}
BENCHMARK(SmartSortTitles)->Unit(benchmark::kMillisecond);

void WordContainmentPass(benchmark::State& state, std::string_view term) {
  std::size_t matches = 0;
  for (auto _ : state) {
    // Reset on each pass so the reported counter is one pass's count, not a sum over iterations.
    matches = 0;
    for (const std::string& title : titles()) {
      if (hvkit::stringContainsSubstringsOfString(title, term)) ++matches;
    }
    benchmark::DoNotOptimize(matches);
  }
  // The count from the last pass, shown beside the timing.
  state.counters["matches"] = static_cast<double>(matches);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTitleCount));
}
// Three terms: plain Latin words, unaccented spellings of pool words ("Café", "Déjà"), and
// lowercase Cyrillic against capitalised pool words.
BENCHMARK_CAPTURE(WordContainmentPass, latin, std::string_view("night love"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WordContainmentPass, diacritics, std::string_view("cafe deja"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WordContainmentPass, cyrillic, std::string_view("ночь ёлка"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
