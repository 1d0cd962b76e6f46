#pragma once
// Runs a function on each event of one type that reaches an object, before the object's own
// handling, which it leaves alone.
#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace lumivar {

class EventHook : public QObject {
 public:
  EventHook(QObject* watched, QEvent::Type type, std::function<void()> slot)
      : QObject(watched), type_(type), slot_(std::move(slot)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) slot_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> slot_;
};

}  // namespace lumivar
