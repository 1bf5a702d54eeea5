#pragma once
// The row of command, page, language, exit, minimise and web buttons that every page group 1..4 carries
// in its own copy. Each button is a picture ("Img_" + stem + "_" + copy) with a transparent caption
// ("Btn_" + stem + "_" + copy) over it.

#include <QString>
#include <array>

namespace kqm::app {

inline constexpr int kPageGroups = 4;

enum class Family { Command, Page, Language, Exit, Minimise, Web };

/// The pictures of a family and where its hover shows.
struct FamilyPictures {
    Family family;
    const char* normal;
    const char* hover;
    const char* pressed;   ///< nullptr: no pressed picture
    const char* selected;  ///< nullptr: never selected
    bool allCopies;        ///< hover and leave change all four copies, not only the label's own picture
};

inline constexpr std::array<FamilyPictures, 6> kFamilies{{
    {Family::Command, "BtnS_01", "BtnS_02", "BtnS_03", nullptr, true},
    {Family::Page, "SetS_01", "SetS_02", nullptr, "SetS_03", false},
    {Family::Language, "SetS_01", "SetS_02", nullptr, "SetS_03", false},
    {Family::Exit, "ExitS_01", "ExitS_02", nullptr, nullptr, true},
    {Family::Minimise, "MiniS_01", "MiniS_02", nullptr, nullptr, true},
    {Family::Web, "WebS_01", "WebS_03", "WebS_02", nullptr, false},
}};

[[nodiscard]] const FamilyPictures& picturesOf(Family family);

struct RowButton {
    const char* stem;        ///< "Apply": labels Btn_Apply_1..4 over pictures Img_Apply_1..4
    const char* layoutStem;  ///< its layout keys ("Btn_A2"); nullptr for the engineer and web buttons
    char group;              ///< layout group of its caption font and colour
    const char* captionKey;  ///< language key of the caption; nullptr for none
    Family family;
    const char* nameKey = nullptr;  ///< language key of the accessible name of a button without a caption
};

inline constexpr std::array<RowButton, 20> kRowButtons{{
    {"Confirm", "Btn_A1", 'A', "Str000", Family::Command},
    {"Apply", "Btn_A2", 'A', "Str001", Family::Command},
    {"Read", "Btn_A8", 'A', "Str017", Family::Command},
    {"Confirm1", "Btn_A3", 'A', "Str002", Family::Command},
    {"Confirm2", "Btn_A5", 'A', "Str015", Family::Command},
    {"Confirm3", "Btn_A6", 'A', "Str016", Family::Command},
    {"Mini", "Btn_A7", 'A', nullptr, Family::Minimise, "NameMinimise"},
    {"Exit", "Btn_A4", 'A', nullptr, Family::Exit, "NameClose"},
    {"Main", "Btn_B1", 'B', "Str004", Family::Page},
    {"Second", "Btn_B2", 'B', "Str005", Family::Page},
    {"Adv", "Btn_B4", 'B', "Str007", Family::Page},
    {"Breath", "Btn_B5", 'B', "Str008", Family::Page},
    {"Macro", "Btn_B11", 'B', "Str014", Family::Page},
    {"Save", "Btn_B6", 'B', "Str009", Family::Page},
    {"Load", "Btn_B7", 'B', "Str010", Family::Page},
    {"Lang1", "Btn_B8", 'B', "Str011", Family::Language},
    {"Lang2", "Btn_B9", 'B', "Str012", Family::Language},
    {"Lang3", "Btn_B10", 'B', "Str013", Family::Language},
    {"Engineer", nullptr, 'B', nullptr, Family::Page},
    {"Web", nullptr, 'B', nullptr, Family::Web, "NameWebsite"},
}};

[[nodiscard]] QString labelName(const char* stem, int copy);
[[nodiscard]] QString pictureName(const char* stem, int copy);

}  // namespace kqm::app
