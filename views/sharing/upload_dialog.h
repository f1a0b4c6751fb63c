// frmUpload: uploads a score log under a name of the user's choice. What its
// button checks and sends is in app/upload_logic.h; this class places the
// boxes and wires them.
#pragma once

#include <QDialog>
#include <string>

#include "app/upload_logic.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kobuto {

class UploadDialog : public QDialog {
  Q_OBJECT
 public:
  UploadDialog(const LogServerSettings& server, const std::string& folder, QWidget* parent = nullptr);

  // Properties, set before ShowDialog and read after a successful upload.
  UserFtpInfo& settings() { return ftp_; }
  void setLogPath(const std::string& path) { logPath_ = path; }

  // ShowData, modal, then SetData when an upload succeeded. True on success.
  bool ShowDialog();
  void Prepare();

  UploadForm form() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckInput();
  void ClickCheck(QCheckBox* box, QLineEdit* edit);
  void OnUpload();

  LogServerSettings server_;
  std::string folder_;
  std::string logPath_;
  UserFtpInfo ftp_;
  bool uploaded_ = false;
  QLineEdit* txtUserName_ = nullptr;
  QLineEdit* txtPassword_[3] = {};
  QCheckBox* chkNewPwd_ = nullptr;
  QCheckBox* chkUsePwd_ = nullptr;
  QPushButton* cmdUpload_ = nullptr;
};

}  // namespace kobuto
