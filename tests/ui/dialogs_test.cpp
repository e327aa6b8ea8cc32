/*
 * Tests the dialog layer in two forms: the scripted service, which answers from queued replies and
 * records every call, and the Qt service, which shows real modal widgets. A TScriptedDialogs
 * installs itself as the global Dialogs() while it is alive and puts back the previous service
 * when it is destroyed. Unscripted dialogs come back as closed and raise a counter, and leftover
 * scripts raise another. The Qt tests drive the modal dialogs through WhenModal, a polling timer
 * that the dialog's own event loop runs while the call blocks. QtFileFilter turns pipe-separated
 * description and pattern pairs into Qt's filter syntax.
 */
#include "ui/toolkit/dialogs.h"

#include "ui/toolkit/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace tarvane {
namespace {

using TKind = TScriptedDialogs::TKind;

TEST(ScriptedDialogs, InstallsItselfWhileItLivesAndPutsThePreviousServiceBack) {
    // Captures whatever service was active before this test, so the test can check that it is
    // restored exactly.
    TDialogService* before = &Dialogs();
    {
        TScriptedDialogs outer;
        EXPECT_EQ(&Dialogs(), &outer);
        {
            // Nested instances behave as a stack: the inner one replaces the outer one, and its
            // destruction puts the outer one back.
            TScriptedDialogs inner;
            EXPECT_EQ(&Dialogs(), &inner);
        }
        EXPECT_EQ(&Dialogs(), &outer);
    }
    EXPECT_EQ(&Dialogs(), before);
}

TEST(ScriptedDialogs, AnswersFromItsScriptsInOrderAndRecordsEveryDialog) {
    // Replies are queued per dialog kind and consumed in order. The two Confirm answers below
    // therefore go to the first and the second Confirm call.
    TScriptedDialogs dialogs;
    dialogs.AnswerConfirm(TDialogAnswer::Yes);
    dialogs.AnswerConfirm(TDialogAnswer::No);
    dialogs.AnswerInput({"name"});
    dialogs.CancelInput();
    dialogs.AnswerFileName("/tmp/a.iff");
    dialogs.CancelFileDialog();
    dialogs.AnswerSaveChanges(TSaveChangesAnswer::Discard);

    Dialogs().ShowMessage("hello");
    EXPECT_EQ(Dialogs().Confirm("first?"), TDialogAnswer::Yes);
    EXPECT_EQ(Dialogs().Confirm("second?"), TDialogAnswer::No);
    std::vector<std::string> values = {"default name", "default value"};
    // The scripted input holds one value for two fields, so only the first value is replaced and
    // the second keeps its default.
    EXPECT_TRUE(Dialogs().InputQuery("caption", {"Name", "Value"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"name", "default value"}));
    // CancelInput makes InputQuery return false and leaves the values as they were.
    EXPECT_FALSE(Dialogs().InputQuery("caption", {"Name"}, values));
    std::string fileName = "unchanged";
    EXPECT_TRUE(Dialogs().OpenFileName({"Open", "Inventory (*.iff)|*.iff", "*.iff", ""}, fileName));
    EXPECT_EQ(fileName, "/tmp/a.iff");
    // The cancelled file dialog returns false and leaves fileName holding the previous answer.
    EXPECT_FALSE(Dialogs().SaveFileName({"Save", "", "", "inventory.iff"}, fileName));
    EXPECT_EQ(fileName, "/tmp/a.iff");
    EXPECT_EQ(Dialogs().ConfirmSaveChanges("save?"), TSaveChangesAnswer::Discard);

    EXPECT_EQ(dialogs.Texts(TKind::Confirm), (std::vector<std::string>{"first?", "second?"}));
    EXPECT_EQ(dialogs.Texts(TKind::Message), std::vector<std::string>{"hello"});
    // Eight calls: one message, two confirms, two input queries, one open, one save and one
    // save-changes question. Indexes 3 and 6 are the first input query and the save dialog.
    ASSERT_EQ(dialogs.Calls().size(), 8u);
    EXPECT_EQ(dialogs.Calls()[3].Fields, (std::vector<std::string>{"Name", "Value"}));
    // The recorded values are the defaults passed in, captured before the scripted answer
    // overwrote them.
    EXPECT_EQ(dialogs.Calls()[3].Values, (std::vector<std::string>{"default name", "default value"}));
    EXPECT_EQ(dialogs.Calls()[6].Kind, TKind::SaveFile);
    // In the save call's recorded fields, the proposed file name sits at index 2.
    EXPECT_EQ(dialogs.Calls()[6].Fields[2], "inventory.iff");
    // Every dialog found a script and every script was used.
    EXPECT_EQ(dialogs.Unanswered(), 0);
    EXPECT_EQ(dialogs.Unused(), 0);
}

TEST(ScriptedDialogs, UnscriptedDialogsAreAnsweredAsClosedAndCounted) {
    TScriptedDialogs dialogs;
    dialogs.AnswerConfirm(TDialogAnswer::Yes);
    dialogs.AnswerFileName("unused.iff");
    std::vector<std::string> values;
    std::string fileName;
    EXPECT_EQ(Dialogs().Confirm("a"), TDialogAnswer::Yes);
    // Once the Confirm queue is empty, Confirm answers Cancel rather than Yes or No.
    EXPECT_EQ(Dialogs().Confirm("b"), TDialogAnswer::Cancel);
    EXPECT_EQ(Dialogs().ConfirmSaveChanges("c"), TSaveChangesAnswer::Cancel);
    EXPECT_FALSE(Dialogs().InputQuery("d", {"x"}, values));
    // Reset clears both counters and drops the queued "unused.iff" reply. Before it, Unanswered
    // would be 3 and Unused 1.
    dialogs.Reset();
    EXPECT_EQ(dialogs.Unanswered(), 0);
    // With no script left, OpenFileName returns false; it is the only unanswered call counted
    // after the Reset.
    EXPECT_FALSE(Dialogs().OpenFileName({}, fileName));
    EXPECT_EQ(dialogs.Unanswered(), 1);
    EXPECT_EQ(dialogs.Unused(), 0);
}

TEST(QtFileFilter, WritesDescriptionAndPatternPairsTheQtWay) {
    struct TCase {
        std::string Filter;
        std::string Expected;
    };
    // A description that already holds a parenthesised pattern is kept as it is. Otherwise the
    // patterns are appended in parentheses, with ';' turned into a space. Pairs are joined by
    // ";;", and an empty filter stays empty.
    const std::vector<TCase> cases = {
        {"Inventory (*.iff)|*.iff", "Inventory (*.iff)"},
        {"Inventory-File (*.iff)|*.iff", "Inventory-File (*.iff)"},
        {"Pictures|*.png;*.jpg", "Pictures (*.png *.jpg)"},
        {"A|*.a|B (*.b)|*.b", "A (*.a);;B (*.b)"},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(QtFileFilter(c.Filter), c.Expected) << c.Filter;
}

// Runs AAction on the modal dialog once one is open (the dialog's own event loop runs the timer).
void WhenModal(std::function<void(QWidget*)> AAction) {
    // The timer has no parent. It deletes itself with deleteLater once it fires, so a dialog that
    // never opens leaves it running.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, AAction] {
        // Polls every 5 ms because WhenModal is called before the blocking dialog call, when no
        // modal widget exists yet.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping before running the action keeps a later modal, opened by the action or by
            // the next call, from receiving it too.
            timer->stop();
            timer->deleteLater();
            AAction(modal);
        }
    });
    timer->start();
}

TEST(QtDialogService, ConfirmationPreselectsYesAndEscapeAnswersNo) {
    TQtDialogService service;
    // Return presses the default button, which must be Yes.
    WhenModal([](QWidget* ABox) { QTest::keyClick(ABox, Qt::Key_Return); });
    EXPECT_EQ(service.Confirm("Delete?"), TDialogAnswer::Yes);
    // Escape must answer No, not Cancel.
    WhenModal([](QWidget* ABox) { QTest::keyClick(ABox, Qt::Key_Escape); });
    EXPECT_EQ(service.Confirm("Delete?"), TDialogAnswer::No);
}

TEST(QtDialogService, InputQueryShowsOneFilledFieldPerPromptAndAnswersTheTexts) {
    TQtDialogService service;
    std::vector<std::string> seen;
    // Three prompts but only two values: the third field must start empty, and the values vector
    // grows to three entries on OK.
    WhenModal([&seen](QWidget* ADialog) {
        const QList<QLineEdit*> edits = ADialog->findChildren<QLineEdit*>();
        for (QLineEdit* edit : edits)
            seen.push_back(edit->text().toStdString());
        // Only the second field is edited, so the first and third answers come back as shown.
        edits.at(1)->setText(QStringLiteral("typed"));
        QTest::keyClick(ADialog, Qt::Key_Return);
    });
    std::vector<std::string> values = {"first", "second"};
    EXPECT_TRUE(service.InputQuery("Caption", {"Name", "Value", "Model File"}, values));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", ""}));
    EXPECT_EQ(values, (std::vector<std::string>{"first", "typed", ""}));

    WhenModal([](QWidget* ADialog) { QTest::keyClick(ADialog, Qt::Key_Escape); });
    // Escape cancels the query: it returns false and leaves the previous answers in values
    // untouched.
    EXPECT_FALSE(service.InputQuery("Caption", {"Name"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"first", "typed", ""}));
}

TEST(QtDialogService, SaveDialogProposesTheFileNameAndAddsTheDefaultExtension) {
    TQtDialogService service;
    const std::string folder = QDir::tempPath().toStdString();
    QString title;
    WhenModal([&title, folder](QWidget* AWidget) {
        auto* dialog = qobject_cast<QFileDialog*>(AWidget);
        // ASSERT_NE inside the lambda returns only from the lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->setDirectory(QString::fromStdString(folder));
        // The chosen name has no extension, so the ".iff" in the result must come from the default
        // extension "*.iff".
        dialog->selectFile(QStringLiteral("tarvane-dialog-test"));
        static_cast<QDialog*>(dialog)->accept(); // the file dialog's own accept, public in QDialog
    });
    std::string fileName;
    ASSERT_TRUE(service.SaveFileName(
        {"Select directory and file to store....", "Inventory-File (*.iff)|*.iff", "*.iff", "inventory.iff"},
        fileName));
    EXPECT_EQ(title, QStringLiteral("Select directory and file to store...."));
    EXPECT_EQ(QFileInfo(QString::fromStdString(fileName)).fileName(), QStringLiteral("tarvane-dialog-test.iff"));
}

} // namespace
} // namespace tarvane
