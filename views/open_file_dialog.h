// frmOpenFile: the score log chooser of a totalization run. The user picks a
// "*.txt" file through the drive, folder and file lists and what happens with
// the log after the run: no upload, upload, or upload after asking.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace kobuto {

class OpenFileDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OpenFileDialog(QWidget* parent = nullptr);

  // Properties: the chosen file's full path and the after-run upload mode.
  void setLogPath(const std::string& path) { logPath_ = path; }
  const std::string& logPath() const { return logPath_; }
  void setUploadMode(int16_t mode) { uploadMode_ = mode; }
  int16_t uploadMode() const { return uploadMode_; }
  // Whether the upload modes can be chosen.
  void setUploadChoiceEnabled(bool enabled);

  // Lists at logPath, the mode's option checked; then modal. True on OK.
  bool ShowDialog();
  // Everything ShowDialog does before running the dialog (tests open() it).
  void Prepare();

  // The folder the file list shows, and the selected file name (empty: none).
  QString currentFolder() const { return folder_; }
  QString selectedFile() const;
  // Points the folder and file lists at folder; false when it cannot be read.
  bool setFolder(const QString& folder);
  // Selects a file of the list by name; false when it is not listed.
  bool selectFile(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Confirm();
  void ChangeDrive(int index);
  void EnterFolder(QListWidgetItem* item);
  void SetListsEnabled(bool folders, bool files);

  QComboBox* cbxDrive_ = nullptr;
  QLabel* lblFolder_ = nullptr;
  QListWidget* lstFolder_ = nullptr;
  QListWidget* lstFile_ = nullptr;
  QGroupBox* fraUpload_ = nullptr;
  QRadioButton* optUpload_[3] = {};
  QString folder_;
  std::string logPath_;
  int16_t uploadMode_ = 0;
  bool ok_ = false;
  bool preparing_ = false;
};

// SelectLogFile: the chooser on path and uploadMode; true only when the user
// confirmed an existing file, and then both hold the choice.
bool SelectLogFile(QWidget* parent, std::string& path, int16_t& uploadMode);

// Tests choose the file instead of the dialog; an empty hook restores it.
using SelectLogFileHook = std::function<bool(std::string& path, int16_t& uploadMode)>;
void SetSelectLogFileHook(SelectLogFileHook hook);

}  // namespace kobuto
