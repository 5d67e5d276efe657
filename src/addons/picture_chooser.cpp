/*
 * Holds the state of the picture selection dialog and copies a person's own picture into the
 * game's folders. SelectForm tracks a highlighted cell in a grid of choices and ends in one of
 * several ways, each of which resets m_result, fills it and calls Finish; once done, every action
 * is ignored. ChooseInstallablePicture builds the form, lets the host run it, and returns the
 * result only when the form finished. Browse relies on CopyCustomPicture, which only accepts the
 * Decks, Cards or Tables folders.
 */
#include "addons/picture_chooser.h"

#include "core/host_access.h"
#include "core/host_services.h"
#include "core/text_util.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

SelectForm::SelectForm(std::string caption, std::vector<PictureChoice> choices, std::string tag)
    : m_caption(std::move(caption)), m_choices(std::move(choices)), m_tag(IsPictureKindFolder(tag) ? std::move(tag) : std::string()) {}

// At least one column keeps the % and the row steps in MoveHighlight from dividing by zero.
void SelectForm::SetColumns(int columns) { m_columns = std::max(1, columns); }

void SelectForm::HighlightCell(int index) {
    if (!m_done && index >= 0 && index < Count()) m_highlight = index;
}

void SelectForm::MoveHighlight(Arrow arrow) {
    const int n = Count();
    if (m_done || n == 0) return;
    if (m_highlight < 0) {
        // The first press shows where the keys start.
        m_highlight = arrow == Arrow::Left || arrow == Arrow::Up ? n - 1 : 0;
        return;
    }
    const int col = m_highlight % m_columns;
    switch (arrow) {
    case Arrow::Left: m_highlight = (m_highlight + n - 1) % n; break;
    case Arrow::Right: m_highlight = (m_highlight + 1) % n; break;
    case Arrow::Down:
        // Past the last row the same column comes round from the top.
        m_highlight = m_highlight + m_columns < n ? m_highlight + m_columns : col;
        break;
    case Arrow::Up:
        if (m_highlight - m_columns >= 0) {
            m_highlight -= m_columns;
        } else {
            // From the top row to the lowest cell of the same column.
            int target = col;
            while (target + m_columns < n) target += m_columns;
            // Example: 10 cells in 4 columns, Up from cell 1 climbs 1, 5, 9 and stops at 9.
            m_highlight = target;
        }
        break;
    }
}

void SelectForm::Choose(int index) {
    if (m_done || index < 0 || index >= Count()) return;
    m_result = {};
    m_result.index = index;
    Finish();
}

// With nothing highlighted the index is negative and Choose ignores it.
void SelectForm::ChooseHighlighted() { Choose(m_highlight); }

bool SelectForm::DigitKey(char key) {
    if (key < '0' || key > '9') return false;
    // '1' to '9' choose cells 0 to 8 and '0' chooses 9; a digit past the last cell is still
    // reported as handled, though nothing is chosen.
    Choose(key == '0' ? 9 : key - '1');
    return true;
}

void SelectForm::Cancel() {
    if (m_done) return;
    m_result = {};
    Finish();
}

void SelectForm::Browse() {
    if (m_done || !CanBrowse() || !HasGame()) return;
    const std::string source = Host().ChoosePictureFile();
    // Picking nothing or a failed copy leaves the form open.
    if (source.empty()) return;
    const std::string copied = CopyCustomPicture(source, m_tag);
    if (copied.empty()) {
        ShowMessage("That picture could not be copied.");
        return;
    }
    m_result = {};
    m_result.customFile = copied;
    Finish();
}

void SelectForm::Download() {
    if (m_done || !CanBrowse()) return;
    m_result = {};
    m_result.download = true;
    Finish();
}

void SelectForm::Help() {
    if (HasGame()) Host().ShowHelp("Pictures");
}

void SelectForm::Finish() { m_done = true; }

bool IsPictureKindFolder(const std::string& tag) {
    for (const char* kind : {"Decks", "Cards", "Tables"})
        if (tag == kind) return true;
    return false;
}

std::string CopyCustomPicture(const std::string& sourceFile, const std::string& tag) {
    if (!IsPictureKindFolder(tag)) return {};
    const fs::path source(sourceFile);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return {};
    const std::string ext = ToLowerAscii(source.extension().string());
    if (ext != ".gif" && ext != ".jpg" && ext != ".jpeg" && ext != ".bmp" && ext != ".png") return {};
    // Only the file's own name comes along; it becomes a name in the game's folders.
    std::string name = source.filename().string();
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || c == ',' || c == '`')
            c = '_';
    // A leading dot is replaced so the copy does not become a hidden name.
    if (name.front() == '.') name.front() = '_';
    const fs::path target = GameFileWritable("..\\Common Files\\" + tag + "\\" + name);
    if (target.empty()) return {};
    // When the source already is the target, its name is returned without copying; a missing
    // target makes the error code report false here.
    if (fs::equivalent(source, target, ec)) return name;
    fs::create_directories(target.parent_path(), ec);
    // Beside the target first, so a failed copy never leaves half a picture to be listed.
    const fs::path part = target.string() + ".part";
    fs::remove(part, ec);
    if (!fs::copy_file(source, part, ec) || ec) {
        fs::remove(part, ec);
        return {};
    }
    fs::rename(part, target, ec);
    if (ec) {
        fs::remove(part, ec);
        return {};
    }
    // The bare file name is returned, not its path.
    return name;
}

PictureChoiceResult ChooseInstallablePicture(const std::string& title, const std::vector<PictureChoice>& choices,
                                             const std::string& tag) {
    if (!HasGame()) return {};
    SelectForm form(title, choices, tag);
    Host().RunSelectDialog(form);
    // A form the host closed without finishing yields an empty result.
    return form.Done() ? form.Result() : PictureChoiceResult{};
}
