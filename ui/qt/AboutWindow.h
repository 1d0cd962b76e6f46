#pragma once
// TFAbout: the about window. Built for one showing and destroyed when its modal loop ends; a
// click anywhere but on the web link closes it.
#include <QDialog>

namespace lumivar {

class TFAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFAbout(QWidget* owner);
  ~TFAbout() override;
  QWidget* webLink() const { return link_; }
  // Windows alive right now; each "About" click makes one and destroys it after its modal loop.
  static int liveCount();

  // Creates the window owned by `owner`, shows it modally, and disposes of it afterwards.
  static void showModal(QWidget* owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void FormCreate();
  QWidget* link_ = nullptr;
};

}  // namespace lumivar
