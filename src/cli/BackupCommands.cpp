/*
 * Carries out the backups and rollback subcommands over config::BackupStore. runBackups lists the
 * backups in the order store.list() gives them and loads each one. It reads the mouse once to tell
 * which backup it holds. runRollback picks a backup by its 1-based number in that same order,
 * reads the mouse, keeps what the mouse holds as a new backup, then writes the chosen image and
 * verifies it. Both number from the same list, so the number a listing shows is the number
 * rollback takes.
 */
#include "cli/BackupCommands.h"

#include <charconv>
#include <iomanip>
#include <optional>

#include "config/Backups.h"
#include "config/DeviceImage.h"
#include "text/JsonWriter.h"

namespace kqm::cli {

using text::JsonWriter;

namespace {

// The two stored id bytes as decimal numbers, "vendor, product", for the listing's Stored ids
// column.
std::string idsText(const config::DeviceImage& image) {
    return std::to_string(image[config::image::kStoredVendorId]) + ", " +
           std::to_string(image[config::image::kStoredProductId]);
}

}  // namespace

int runBackups(const ParsedArguments& arguments, CliEnvironment& env) {
    const config::BackupStore store;
    const auto backups = store.list();
    // Which backup the mouse holds now: read it if it is there; without it the answer is unknown.
    std::optional<config::DeviceImage> mouse;
    // The mouse is opened only when there is a backup to compare it with. A failed read only
    // leaves `mouse` empty, which makes every match unknown; the command still succeeds.
    if (!backups.empty()) {
        MouseSession session(env);
        config::DeviceImage image{};
        if (session.readImage(image, MouseSession::RefusedIds::Accept) == kExitOk) mouse = image;
    }
    struct Row {
        const config::Backup* backup;
        std::optional<config::DeviceImage> image;
        std::string error;
    };
    std::vector<Row> rows;
    for (const auto& backup : backups) {
        // row.image starts filled so load() can write into it. On failure it is reset, so an empty
        // image marks a backup that could not be read, and row.error keeps the reason.
        Row row{&backup, config::DeviceImage{}, {}};
        if (const auto loaded = store.load(backup, *row.image); !loaded) {
            row.image.reset();
            row.error = loaded.detail;
        }
        rows.push_back(std::move(row));
    }
    // Three answers: nullopt when the mouse or the backup is unknown, otherwise whether the two
    // images compare equal.
    const auto matches = [&](const Row& row) -> std::optional<bool> {
        if (!mouse || !row.image) return std::nullopt;
        return *mouse == *row.image;
    };

    if (arguments.has("--json")) {
        JsonWriter json(env.out);
        // mouse_read lets a reader tell a mouse that was not read from one that holds none of the
        // backups.
        json.beginObject().member("folder", store.folder().string()).member("mouse_read", mouse.has_value());
        json.key("backups").beginArray();
        // Numbering starts at 1, the same N that rollback takes.
        int number = 0;
        for (const auto& row : rows) {
            json.beginObject()
                .member("number", ++number)
                .member("file", row.backup->path.string())
                .member("made", config::utcTimeText(row.backup->made))
                .member("writer", row.backup->writer);
            json.key("stored_ids");
            // A backup that could not be loaded gets null for its stored ids.
            if (row.image) {
                json.beginArray(JsonWriter::Layout::Inline)
                    .value(int((*row.image)[config::image::kStoredVendorId]))
                    .value(int((*row.image)[config::image::kStoredProductId]))
                    .endArray();
            } else {
                json.null();
            }
            json.member("matches_mouse", matches(row)).endObject();
        }
        json.endArray().endObject();
        return kExitOk;
    }
    if (rows.empty()) {
        env.out << "No backups yet in " << store.folder().string()
                << ": one is kept before every write to the mouse.\n";
        return kExitOk;
    }
    env.out << "Backups in " << store.folder().string() << ", newest first"
            << (mouse ? "" : " (the mouse was not read: whether it holds one is unknown)") << ":\n"
            << " N  Made                 Before            Stored ids  Mouse holds it\n";
    int number = 0;
    for (const auto& row : rows) {
        const auto same = matches(row);
        // setw affects only the next item each time. std::left aligns the writer and ids columns,
        // and std::right is restored before the last column. "?" stands for unknown ids or an
        // unknown match.
        env.out << std::setw(2) << ++number << "  " << config::localTimeText(row.backup->made) << "  " << std::left
                << std::setw(16) << row.backup->writer << "  " << std::setw(10)
                << (row.image ? idsText(*row.image) : std::string("?")) << "  " << std::right
                << (same ? (*same ? "yes" : "no") : "?") << '\n';
        // For an unreadable backup, the reason goes on an indented line under its row.
        if (!row.image) env.out << "    " << row.error << '\n';
    }
    env.out << "'kqm2710ctl rollback N' writes backup N back into the mouse (1 without N).\n";
    return kExitOk;
}

int runRollback(const ParsedArguments& arguments, CliEnvironment& env) {
    const config::BackupStore store;
    const auto backups = store.list();
    // Without an operand the first listed backup, number 1, is used.
    std::size_t number = 1;
    if (!arguments.operands.empty()) {
        const auto& word = arguments.operands.front();
        // The whole word must be digits: "3" gives 3, "3a" stops before 'a' so `end` falls short,
        // and "-1" and "" fail to parse. 0 is refused because numbering starts at 1.
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
        if (ec != std::errc() || end != word.data() + word.size() || number == 0) {
            env.err << "kqm2710ctl rollback: '" << word
                    << "' is not a backup's number (1 is the newest)\nTry 'kqm2710ctl backups'.\n";
            return kExitUsage;
        }
    }
    // A number past the end is a bad-file exit, not a usage error. E.g. 5 with 3 backups prints
    // "there are 3".
    if (number > backups.size()) {
        env.err << "There is no backup " << number << " in " << store.folder().string() << " (there "
                << (backups.size() == 1 ? "is 1" : "are " + std::to_string(backups.size()))
                << "); 'kqm2710ctl backups' lists them.\n";
        return kExitBadFile;
    }
    // number is 1-based, so backup 1 is backups[0].
    const auto& backup = backups[number - 1];
    config::DeviceImage image{};
    // The backup is loaded before the mouse is opened, so a backup that cannot be read fails
    // without touching the mouse.
    if (const auto loaded = store.load(backup, image); !loaded) {
        env.err << "Cannot read the backup: " << loaded.detail << '\n';
        return kExitBadFile;
    }
    const std::string which = "backup " + std::to_string(number) + " (made " + config::localTimeText(backup.made) +
                              " before '" + backup.writer + "')";
    MouseSession session(env);
    // The mouse is read first: for the backup of what it holds now, and to know whether it holds this one.
    config::DeviceImage current{};
    if (const auto code = session.readImage(current, MouseSession::RefusedIds::Accept); code != kExitOk) return code;
    // Equal images write nothing and keep no new backup.
    if (current == image) {
        env.out << "The mouse holds " << which << " already; nothing was written.\n";
        return kExitOk;
    }
    // What the mouse held is kept under the writer name "rollback", which the listing shows in its
    // Before column.
    if (!arguments.has("--no-backup")) {
        if (const auto code = session.keepBackup(current, "rollback"); code != kExitOk) return code;
    }
    // Each step that fails returns its own exit code at once, so later steps never run.
    if (const auto code = session.writeImage(image); code != kExitOk) return code;
    env.out << "Wrote " << which << " back into the mouse and verified it.\n";
    return kExitOk;
}

}  // namespace kqm::cli
