#pragma once
// The Colour page of the configure window: a colour for each of the ten colour items, written
// at once and shown in the active view, and the three sliders that mix the user's own colour.

#include <QWidget>

class QListWidget;
class QPushButton;
class QSlider;
class SettingsStore;

class ConfigureColourPage : public QWidget {
  Q_OBJECT
public:
  ConfigureColourPage(SettingsStore& store, QWidget* parent);

  // The pixels of each slider's shaft: its arm positions run from 0 to this.
  static constexpr int SliderRange = 150;

  QListWidget* items() const { return m_items; }
  QListWidget* names() const { return m_names; }
  QSlider* slider(int index) const { return m_sliders[index]; }

  // Enter (704): the chosen item takes the chosen colour name, then ActiveView repaints.
  void enter();

signals:
  void cancelled();

private:
  void sliderMoved(int index, int position);

  SettingsStore& m_store;
  QListWidget* m_items = nullptr;
  QListWidget* m_names = nullptr;
  QSlider* m_sliders[3] = {};
  QPushButton* m_sample = nullptr;
};
