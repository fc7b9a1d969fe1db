#pragma once
// The Font page of the configure window: the face, point size and style of the view font, shown
// in a sample and, on Enter, put in force, written and shown in the active view. It lists the
// installed fixed-pitch faces and "Tavix", the program's own name for the best of them, and opens
// on the font in force.

#include <QWidget>

#include <vector>

#include "tools/configure_font_choice.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class SettingsStore;

class ConfigureFontPage : public QWidget {
  Q_OBJECT
public:
  ConfigureFontPage(SettingsStore& store, QWidget* parent);

  QListWidget* faces() const { return m_faces; }
  QListWidget* points() const { return m_points; }
  const ConfigureFontChoice& choice() const { return m_choice; }

  // Enter (608).
  void enter();

  // The metrics of every size of the installed fixed-pitch faces and of "Tavix".
  static std::vector<FontMetricsRecord> installedFonts();

signals:
  void cancelled();

private:
  void faceChosen();
  // The sizes of the chosen face, none selected.
  void listPointSizes();
  void pointChosen();
  std::string chosenFace() const;
  std::string chosenPoint() const;

  SettingsStore& m_store;
  std::vector<FontMetricsRecord> m_fonts;
  ConfigureFontChoice m_choice;
  QListWidget* m_faces = nullptr;
  QListWidget* m_points = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
  QPushButton* m_sample = nullptr;
};
