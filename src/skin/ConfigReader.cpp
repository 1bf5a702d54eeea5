/*
 * Reads typed values from one section, which is looked up once when the reader is built. Each
 * getter falls back to its default and appends a KeyProblem when the key is missing or not an
 * integer, or when it was clamped and a report was asked for. problems() therefore lists them in
 * call order.
 */
#include "skin/ConfigReader.h"

#include <algorithm>

#include "skin/AsciiText.h"

namespace kqm::skin {

std::string describe(const KeyProblem& problem) {
    switch (problem.kind) {
        case KeyProblemKind::Missing: return problem.key + ": missing";
        case KeyProblemKind::NotInteger: return problem.key + ": not an integer (\"" + problem.value + "\")";
        case KeyProblemKind::OutOfRange: return problem.key + ": out of range (" + problem.value + ")";
    }
    // Reached only for a kind outside the enumerators; the key alone is returned then.
    return problem.key;
}

ConfigReader::ConfigReader(const IniDocument& document, std::string_view section)
    : section_(document.section(section)) {}

int ConfigReader::integer(std::string_view key, int fallback) {
    const auto value = section_ ? findEntry(*section_, key) : std::nullopt;
    if (!value) {
        // Asking for the same key twice records its problem twice.
        problems_.push_back({std::string(key), KeyProblemKind::Missing, {}});
        return fallback;
    }
    const auto number = parseDecimalInteger(*value);
    if (!number) {
        problems_.push_back({std::string(key), KeyProblemKind::NotInteger, std::string(*value)});
        return fallback;
    }
    return *number;
}

int ConfigReader::integerIn(std::string_view key, int min, int max, int fallback, bool reportClamp) {
    // The fallback is clamped too. For example, with min 1, max 2 and value 5 the result is 2,
    // plus an OutOfRange problem holding "5" when reportClamp is set.
    const int value = integer(key, fallback);
    const int clamped = std::clamp(value, min, max);
    if (clamped != value && reportClamp) {
        problems_.push_back({std::string(key), KeyProblemKind::OutOfRange, std::to_string(value)});
    }
    return clamped;
}

std::string ConfigReader::text(std::string_view key, std::string_view fallback) {
    const auto value = section_ ? findEntry(*section_, key) : std::nullopt;
    if (!value) {
        problems_.push_back({std::string(key), KeyProblemKind::Missing, {}});
        return std::string(fallback);
    }
    // Any value found is returned as it is, even an empty one.
    return std::string(*value);
}

}  // namespace kqm::skin
