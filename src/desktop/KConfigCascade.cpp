#include "desktop/KConfigCascade.h"

namespace kqm::desktop {

namespace {

/// One of the two places KConfig keeps an entry in: the plain entry and the localised one.
struct Slot {
    bool present = false;
    std::optional<std::string> value;
    std::size_t file = 0;
    bool locked = false;
    std::size_t lockedBy = 0;
    bool country = false;  ///< a localised entry for language and country ("de_AT")
};

/// The stack being read, for one key: how each entry line changes it.
struct Reading {
    Slot plain;
    Slot localised;
    bool groupLocked = false;
    std::size_t groupLockedBy = 0;

    /// Sets a slot as KConfig's entry map does; false when the entry may not change it.
    bool store(Slot& slot, const KConfigText::Entry& e, std::size_t file) {
        if (slot.present && slot.locked) return false;
        if (!slot.present && groupLocked) return false;
        if (&slot == &localised && slot.present && slot.country && !isCountry(e)) return false;
        slot.present = true;
        slot.value = e.deleted ? std::nullopt : std::optional<std::string>(e.value);
        slot.file = file;
        slot.country = isCountry(e);
        if (e.locked && !slot.locked) {
            slot.locked = true;
            slot.lockedBy = file;
        }
        return true;
    }

    void apply(const KConfigText::Entry& e, std::size_t file, const KConfigLocale& locale) {
        if (e.locale && !e.deleted) {
            if (locale.reads(*e.locale)) (void)store(localised, e, file);
            return;
        }
        const bool overriding = plain.present;
        if (store(plain, e, file) && overriding) localised = {};
    }

    static bool isCountry(const KConfigText::Entry& e) {
        return e.locale && !e.deleted && e.locale->find('_') != std::string::npos;
    }
};

}  // namespace

KConfigCascade::KConfigCascade(std::vector<const KConfigText*> files, KConfigLocale locale)
    : files_(std::move(files)), locale_(std::move(locale)) {}

KConfigCascade::Found KConfigCascade::find(std::string_view group, std::string_view key) const {
    Reading reading;
    std::optional<std::size_t> fileLockedBy;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const KConfigText& file = *files_[i];
        // The user's file skips a group locked below it; the system's files still fill in what the
        // group lacks (KConfig reads them as defaults).
        const bool isUsers = i + 1 == files_.size();
        if (!(isUsers && reading.groupLocked)) {
            for (const auto& e : file.entries()) {
                if (e.group == group && e.key == key) reading.apply(e, i, locale_);
            }
        }
        if (!reading.groupLocked && file.groupLocked(group)) {
            reading.groupLocked = true;
            reading.groupLockedBy = i;
        }
        if (file.fileLocked()) {
            fileLockedBy = i;
            break;
        }
    }
    const Slot& used = reading.localised.present ? reading.localised : reading.plain;
    Found found;
    if (used.present) {
        found.value = used.value;
        found.file = used.file;
    }
    if (fileLockedBy) {
        found.lockedBy = fileLockedBy;
    } else if (reading.groupLocked) {
        found.lockedBy = reading.groupLockedBy;
    } else if (used.present && used.locked) {
        found.lockedBy = used.lockedBy;
    }
    found.locked = found.lockedBy.has_value();
    return found;
}

}  // namespace kqm::desktop
