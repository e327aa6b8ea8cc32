#pragma once
// TScriptedDialogs: a dialogs service for tests. It installs itself while it lives, records every
// dialog asked for and answers from scripts queued beforehand; an unscripted dialog is recorded as
// unanswered and answered as if it were closed (Cancel, nothing chosen).

#include "ui/toolkit/dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tarvane {

class TScriptedDialogs : public TDialogService {
public:
    enum class TKind { Message, Error, Confirm, SaveChanges, Input, OpenFile, SaveFile };

    struct TCall {
        TKind Kind;
        // The message, question, input caption or file dialog title.
        std::string Text;
        // Input prompts; for file dialogs the filter, default extension and proposed file name.
        std::vector<std::string> Fields;
        // Input values offered.
        std::vector<std::string> Values;
        bool Answered = true;
    };

    // Installs the double; the one installed before comes back when it is destroyed.
    TScriptedDialogs();
    ~TScriptedDialogs() override;

    // Answers for the next dialogs of each kind, in order.
    void AnswerConfirm(TDialogAnswer AAnswer) { FConfirmAnswers.push_back(AAnswer); }
    void AnswerSaveChanges(TSaveChangesAnswer AAnswer) { FSaveChangesAnswers.push_back(AAnswer); }
    // OK with these texts (fields beyond them keep what they were filled with), or Cancel.
    void AnswerInput(std::vector<std::string> AValues) { FInputAnswers.emplace_back(std::move(AValues)); }
    void CancelInput() { FInputAnswers.emplace_back(std::nullopt); }
    // A chosen file name (for open and save dialogs alike), or Cancel.
    void AnswerFileName(std::string AFileName) { FFileAnswers.emplace_back(std::move(AFileName)); }
    void CancelFileDialog() { FFileAnswers.emplace_back(std::nullopt); }

    const std::vector<TCall>& Calls() const { return FCalls; }
    // The texts of the dialogs of one kind, in order.
    std::vector<std::string> Texts(TKind AKind) const;
    // Dialogs that found no scripted answer, and scripted answers never used.
    int Unanswered() const;
    int Unused() const;
    void Reset();

    void ShowMessage(const std::string& AText) override;
    void ShowError(const std::string& AText) override;
    TDialogAnswer Confirm(const std::string& AQuestion) override;
    TSaveChangesAnswer ConfirmSaveChanges(const std::string& AQuestion) override;
    bool InputQuery(const std::string& ACaption, const std::vector<std::string>& APrompts,
                    std::vector<std::string>& AValues) override;
    bool OpenFileName(const TFileDialogOptions& AOptions, std::string& AFileName) override;
    bool SaveFileName(const TFileDialogOptions& AOptions, std::string& AFileName) override;

private:
    bool FileName(TKind AKind, const TFileDialogOptions& AOptions, std::string& AFileName);

    TDialogService* FPrevious;
    std::vector<TCall> FCalls;
    std::deque<TDialogAnswer> FConfirmAnswers;
    std::deque<TSaveChangesAnswer> FSaveChangesAnswers;
    std::deque<std::optional<std::vector<std::string>>> FInputAnswers;
    std::deque<std::optional<std::string>> FFileAnswers;
};

} // namespace tarvane
