// frmDownload: lists the logs on the server and downloads the chosen one.
// The grid's contents, sorting and search are in app/download_logic.h; this
// class shows them and wires the buttons.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/download_logic.h"

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTimer;

namespace kobuto {

class DownloadDialog : public QDialog {
  Q_OBJECT
 public:
  DownloadDialog(const LogServerSettings& server, const std::string& folder, QWidget* parent = nullptr);

  void setAutoDownLoad(bool on) { autoDownLoad_ = on; }
  bool autoDownLoad() const { return autoDownLoad_; }
  const std::string& logPath() const { return logPath_; }

  // Opens the dialog (loading the list through the timer when automatic);
  // true when a log was downloaded.
  bool ShowDialog();
  // Everything ShowDialog does before running the dialog (tests open() it).
  void Prepare();

  QTableWidget* grid() const { return grdTable_; }
  QTimer* reloadTimer() const { return tmrReload_; }
  // Loads the list now (what the timer does).
  void ShowGrid();
  void SelectGridRow(int row);
  // Shows a list as ShowGrid does with the server's (pictures, tests).
  void ShowList(const std::vector<FtpFileInfoRec>& list, const std::vector<DownloadLogRec>& records);

  // Tests answer the search box and the password prompt here.
  std::function<bool(std::string& text)> askSearchText;
  AskPassword askPassword;

 private:
  void DrawGrid();
  void ShowRows();
  void StartReload();
  void OnDownload();
  void OnFind(bool again);

  LogServerSettings server_;
  std::string folder_;
  std::string logPath_;
  bool autoDownLoad_ = false;
  bool downloaded_ = false;
  DownloadGrid data_;
  DownloadSearch search_;
  int highlighted_ = -1;
  QTableWidget* grdTable_ = nullptr;
  QPushButton* cmdFind_[2] = {};
  QPushButton* cmdReload_ = nullptr;
  QPushButton* cmdDownload_ = nullptr;
  QCheckBox* chkAuto_ = nullptr;
  QTimer* tmrReload_ = nullptr;
};

}  // namespace kobuto
