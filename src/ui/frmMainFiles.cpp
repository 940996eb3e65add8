// The main window's File menu beyond New: Save, Open and Continue with their dialogs and
// boxes; the host does the saving and opening and keeps the game at rest.
#include "ui/frmMain.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QAction>
#include <QPushButton>
#include <QStandardPaths>

#include "assets/QtText.h"
#include "dialogs/frmDebug.h"
#include "support/DialogMetrics.h"
#include "support/GroupBox.h"
#include "support/mMsgbox.h"
#include "ui/Announcer.h"
#include "ui/GameFiles.h"
#include "ui/frmMainPictures.h"

namespace zelvar {

namespace {

// Listed first among the dialogs' filters, so the dialogs open showing only game files; "All
// files" is the second choice.
const QString kGameFilter = QStringLiteral("Zelvar games (*.zelvar)");

// The file dialogs start in the documents folder, or in the home folder where there is none.
QString StartFolder()
{
    // When no documents folder is known, or it is not a folder on disk, the dialogs open in the
    // home folder instead.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Qt's own dialog, not the desktop's: it looks and answers the keys the same everywhere,
// and tests can drive it.
void MakeFileDialog(QFileDialog& dialog, const QString& name)
{
    // The object name tells the Save dialog from the Open dialog.
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({kGameFilter, QStringLiteral("All files (*)")});
    dialog.setDirectory(StartFolder());
}

// Used only for paths shown to the player: on Windows "C:/Games/a.zelvar" is shown as
// "C:\Games\a.zelvar"; elsewhere the path comes back unchanged.
QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

// Stores the path with the host, then refreshes the File menu so Continue follows the new path at
// once.
void frmMain::SetLastGamePath(const QString& path)
{
    host_->SetLastGamePath(path);
    UpdateFileMenu();
}

void frmMain::MenuSave_Click()
{
    // Nothing happens while the game is not at rest or has no players, since there is then no game
    // to save.
    if (!IsAtRest() || game_->TurnManager.TotalPlayers() == 0) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("Save"));
    MakeFileDialog(dialog, QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets one: "Sunday" is saved as "Sunday.zelvar".
    dialog.setDefaultSuffix(QStringLiteral("zelvar"));
    const claPlayer* first = game_->TurnManager.GetPlayer(1);
    // The proposed name is built from the first player's name, or from an empty name when there is
    // no player 1.
    dialog.selectFile(SavedGameFileName(first != nullptr ? ToQString(first->Name()) : QString()));
    // The list is checked before front(), which needs at least one entry.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        SaveGameFile(dialog.selectedFiles().front());
    }
    // Runs whether the dialog was accepted or cancelled, so the main window is active again
    // afterwards.
    activateWindow();
}

void frmMain::MenuOpen_Click()
{
    if (!IsAtRest()) {
        return;
    }
    QFileDialog dialog(this, QStringLiteral("Open"));
    MakeFileDialog(dialog, QStringLiteral("dlgOpen"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        OpenGameFile(dialog.selectedFiles().front());
    }
    activateWindow();
}

void frmMain::MenuContinue_Click()
{
    // The remembered file goes through the same checks as a file chosen in Open; the menu item is
    // enabled only while that file exists.
    OpenGameFile(host_->LastGameFile());
}

// Returns true only when the host saved the file; the host answers with an empty text on success
// or with the reason it failed, which is shown in a box.
bool frmMain::SaveGameFile(const QString& path)
{
    if (!IsAtRest() || unloaded_) {
        return false;
    }
    if (const QString fault = host_->Save(path); !fault.isEmpty()) {
        ShowFileFault(QStringLiteral("saved to"), path, fault);
        return false;
    }
    announcer_->Say(QStringLiteral("Game saved"));
    return true;
}

bool frmMain::OpenGameFile(const QString& path)
{
    if (!IsAtRest() || unloaded_) {
        return false;
    }
    if (const QString fault = host_->Open(path); !fault.isEmpty()) {
        ShowFileFault(QStringLiteral("opened from"), path, fault);
        return false;
    }
    // The window is redrawn from the opened game before the announcement and before the host is
    // marked at rest.
    ShowOpenedGame();
    announcer_->Say(QStringLiteral("Game opened from ") + ShownPath(path));
    host_->AtRest(true);
    return true;
}

// Rebuilds the window from the game just opened: tabs, token places, houses, the current player's
// tab, the debug window, the buttons, and the keyboard on the dice button.
void frmMain::ShowOpenedGame()
{
    FillPlayerTabs();
    for (int i = 1; i <= game_->TurnManager.TotalPlayers(); ++i) {
        if (const claPlayer* player = game_->TurnManager.GetPlayer(i)) {
            // A token still on Go stands where a new game puts it.
            if (player->CurrLocation() == 0) {
                // A token number outside Token_ is skipped.
                if (player->Token() >= 0 && player->Token() < static_cast<int>(Token_.size())) {
                    Token_[static_cast<std::size_t>(player->Token())]->move(Px(kTokenStart.left),
                                                                            Px(kTokenStart.top));
                }
            } else {
                MoveTokenPicture(player->Token(), player->CurrLocation());
            }
        }
    }
    DisplayHouses();
    if (const claPlayer* current = game_->TurnManager.CurrentPlayer()) {
        SelectPlayerTab(current->Number());
    }
    if (flow_->DebugMode()) {
        ShowDebugWindow();
    }
    fraGame_->SetEnabled(game_->TurnManager.TotalPlayers() > 0);
    UpdateGameButtons();
    cmdRolldice_->setFocus(Qt::OtherFocusReason);
}

void frmMain::ShowFileFault(const QString& what, const QString& path, const QString& fault)
{
    // The fault is the system's or the check's words: "it is larger than 1 MiB, ...".
    const QString title = what.startsWith(u's') ? QStringLiteral("Save") : QStringLiteral("Open");
    // The title follows the first letter of what ("saved to" gives "Save", "opened from" gives
    // "Open"); the text reads, for example, "The game was not saved to C:\x.zelvar: " followed by
    // the fault and a full stop.
    zelvar::MsgBox(QStringLiteral("The game was not %1 %2: %3.").arg(what, ShownPath(path), fault),
                   MsgButtons::OK | MsgIcon::Critical, title);
}

// Marks the host as not at rest and lets pending window events run, unless the window is unloaded.
void frmMain::BetweenTurns()
{
    if (!unloaded_) {
        host_->AtRest(false);
        Pacing::DoEvents();
    }
}

void frmMain::DisableFileMenu()
{
    // All four file actions and the Trade button are switched off together, whatever state the
    // game is in.
    for (QAction* action : {MenuNew_, MenuOpen_, MenuSave_, MenuContinue_}) {
        action->setEnabled(false);
    }
    cmdTrade_->setEnabled(false);
}

void frmMain::UpdateFileMenu()
{
    const bool atRest = IsAtRest();
    MenuNew_->setEnabled(atRest);
    MenuOpen_->setEnabled(atRest);
    // Save also needs players and a game not yet over.
    MenuSave_->setEnabled(atRest && game_->TurnManager.TotalPlayers() > 0 && !flow_->GameOver());
    const QString last = host_->LastGameFile();
    // Continue needs a remembered path that still names an existing file; the check is made on
    // each update, so a file removed since is noticed.
    MenuContinue_->setEnabled(atRest && !last.isEmpty() && QFileInfo(last).isFile());
}

}  // namespace zelvar
