#pragma once
// The Allocate dialog: opens a source file chosen from the current directory or typed, moves
// between volumes and directories, runs the host transfer program with the typed text, and
// records the language profile to load at the next start. Modeless; each Allocate command
// opens a new one, and the current directory it leaves is the program's.

#include <QDialog>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QListView;
class AllocateListing;
class AllocateNameModel;
class AllocateVolumeSpinBox;
class SettingsStore;

class AllocateDialog : public QDialog {
  Q_OBJECT
public:
  // `store` receives the "Profile" setting.
  explicit AllocateDialog(SettingsStore& store, QWidget* owner = nullptr);
  ~AllocateDialog() override;

  // Title, file list, directory list and volume from the current directory. The lists are
  // read a slice at a time from the event loop; listsRefreshed() tells when they are complete.
  void refreshFileLists();
  bool listing() const { return m_listing != nullptr; }

signals:
  void listsRefreshed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void readListingSlice();
  void changeVolume();
  void enterDirectory(int row);
  void enter();
  void openListed(int row);
  void open(const std::string& fileName, int language);
  void transfer();
  void recordProfile();
  // The entry field's text as the system's bytes, kept whole.
  std::string typedText() const;
  std::optional<std::string> selectedFile() const;
  void addToNameList(const std::string& name);

  SettingsStore& m_store;
  QComboBox* m_name;
  AllocateVolumeSpinBox* m_volume;
  QListView* m_fileList;
  QListView* m_directoryList;
  AllocateNameModel* m_files;
  AllocateNameModel* m_directories;
  std::unique_ptr<AllocateListing> m_listing;
  QTimer m_slices;
  bool m_transferring = false;
};
