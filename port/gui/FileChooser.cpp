/*
 * Asks for one file path, either from the installed ScriptedUser or from a modal QFileDialog. The
 * scripted branch returns before any application or dialog is created, so it adds the default
 * suffix itself through WithDefaultSuffix; in the other branch QFileDialog is handed the suffix.
 * Both answer nullopt when no file was chosen.
 */
#include "port/gui/FileChooser.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"
#include "port/gui/ScriptedUser.h"

#include <QFileDialog>
#include <QStringList>

#include <cctype>

namespace port::gui {

namespace {

// "*.GDC" becomes "*.[gG][dD][cC]": names match whatever case their extension has.
std::string CaseBlindPattern(const std::string& pattern)
{
    std::string blind;
    for (const char c : pattern) {
        // The cast to unsigned char is required: tolower and toupper are undefined for negative
        // values, which UTF-8 bytes can give.
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        // Characters without two cases pass unchanged, wildcards and digits included: "*.A1"
        // becomes "*.[aA]1".
        if (lower == upper)
            blind += c;
        else
            blind += std::string("[") + lower + upper + "]";
    }
    return blind;
}

} // namespace

std::string WithDefaultSuffix(const std::string& path, const std::string& suffix)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Only dots after the last slash count: "/a.b/list" with "TXT" has its name at 5 and becomes
    // "/a.b/list.TXT". A path ending in a slash has no name to extend and comes back as it is.
    if (suffix.empty() || path.find('.', nameStart) != std::string::npos || nameStart == path.size())
        return path;
    return path + "." + suffix;
}

std::optional<std::string> RunFileChooser(const FileChooserRequest& request)
{
    if (ScriptedUser* user = ScriptedUser::Current()) {
        std::optional<std::string> answer = user->TakeFileAnswer(request);
        if (answer && request.save)
            answer = WithDefaultSuffix(*answer, request.defaultSuffix);
        return answer;
    }

    EnsureApplication();
    ModalScope modal(false);
    QFileDialog dialog(modal.Opener(), QString::fromStdString(request.title),
                       QString::fromStdString(request.startFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    // The descriptions name their extensions already; the case-blind patterns stay unseen.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    // Qt takes the patterns from the parentheses, so "Data" with "*.GDC" is passed as "Data
    // (*.[gG][dD][cC])".
    for (const FileFilter& filter : request.filters)
        filters << QString::fromStdString(filter.description + " (" + CaseBlindPattern(filter.pattern) + ")");
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
        dialog.selectFile(QString::fromStdString(request.defaultName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // The check for an empty list protects the front() call below.
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Done before the result is looked at, so cancelling and accepting both pass through it.
    modal.GiveBack();
    if (!accepted)
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

} // namespace port::gui
