#pragma once
// A recording host in place of the window, and a fixture that starts the window logic the way
// the program does. Every message box and error report the logic raises must be taken by the
// test that expects it; one left over fails the test (an unexpected modal dialog).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/logic/FMain.h"

namespace lumivar {

class TRecordingHost : public TFMainHost {
 public:
  struct TDialogCall {
    std::string subject, initialFolder, defaultName;
  };

  std::vector<std::string> Messages;
  std::vector<std::string> Errors;
  std::vector<TDialogCall> Dialogs;
  std::vector<std::string> Questions;    // what each save-or-cancel question asked
  bool QuestionAnswer = false;           // true: "Save"
  std::string DialogAnswer;              // what the save dialog returns
  std::string OpenAnswer;                // what the responsivity file's open dialog returns
  std::vector<std::string> OpenFolders;  // the folder each open dialog started in
  int ProcessCount = 0;
  bool BusyCursor = false;
  int BusyCursorShown = 0;
  // Runs inside ProcessMessages: the user's events that the window would handle then.
  std::function<void()> DuringProcessMessages;

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  void ShowError(const std::string& text) override { Errors.push_back(text); }
  void ProcessMessages() override {
    ++ProcessCount;
    if (DuringProcessMessages) DuringProcessMessages();
  }
  void SetBusyCursor(bool busy) override {
    BusyCursor = busy;
    if (busy) ++BusyCursorShown;
  }
  std::string SaveTextDialog(const std::string& subject, const std::string& initialFolder,
                             const std::string& defaultName) override {
    Dialogs.push_back({subject, initialFolder, defaultName});
    return DialogAnswer;
  }
  bool ConfirmSave(const std::string& text) override {
    Questions.push_back(text);
    return QuestionAnswer;
  }
  std::string OpenResponsivityDialog(const std::string& initialFolder) override {
    OpenFolders.push_back(initialFolder);
    return OpenAnswer;
  }
};

class FMainTest : public ::testing::Test {
 protected:
  void SetUp() override { f.FormCreate(); }

  void TearDown() override {
    EXPECT_TRUE(host.Messages.empty()) << "unexpected message box: " << host.Messages.front();
    EXPECT_TRUE(host.Errors.empty()) << "unexpected error report: " << host.Errors.front();
    EXPECT_TRUE(host.Questions.empty()) << "unexpected question: " << host.Questions.front();
  }

  std::vector<std::string> TakeMessages() { return std::exchange(host.Messages, {}); }
  std::vector<std::string> TakeErrors() { return std::exchange(host.Errors, {}); }
  std::vector<std::string> TakeQuestions() { return std::exchange(host.Questions, {}); }

  // Typing into an entry and leaving it.
  static void Enter(TSpinEdit& entry, const std::string& text) {
    entry.SetText(text);
    entry.FocusLost();
  }

  void Calculate() { f.btnCalculateClick(); }

  TRecordingHost host;
  TFMain f{&host, "/opt/lumivar"};
};

}  // namespace lumivar
