/*
 * Test helpers that record view-controller lifecycle calls into one shared, ordered log. A
 * Recording wraps any ViewController subclass, forwards each lifecycle override to the base class
 * first and then appends a line naming itself and the call. Several recordings and any test
 * closures can hold the same CallLog, so their calls interleave in the real order. take returns
 * the lines gathered so far and empties the log, which lets a test check one step at a time.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui::testing {

// The lifecycle calls of several controllers, in order, as "name call" lines
// ("A willAppear", "B didDisappear"); animated calls end in " animated".
using CallLog = std::shared_ptr<std::vector<std::string>>;

inline CallLog makeCallLog() {
  return std::make_shared<std::vector<std::string>>();
}

// Takes the lines logged so far, leaving the log empty.
inline std::vector<std::string> take(const CallLog& log) {
  // std::exchange moves the lines out and leaves an empty vector behind for the next step.
  return std::exchange(*log, {});
}

// A plain controller that writes its lifecycle calls to a shared log.
template <class Base = ViewController>
class Recording : public Base {
 public:
  // The title is set to the name, so parent-move lines read "willMoveTo P" when another recording
  // is the parent.
  Recording(std::string name, CallLog log) : name_(std::move(name)), log_(std::move(log)) {
    this->setTitle(name_);
  }

  // The base class runs before the line is written, so each line records a call that the base has
  // already handled.
  void viewDidLoad() override {
    Base::viewDidLoad();
    write("didLoad", false);
  }
  void viewWillAppear(bool animated) override {
    Base::viewWillAppear(animated);
    write("willAppear", animated);
  }
  void viewDidAppear(bool animated) override {
    Base::viewDidAppear(animated);
    write("didAppear", animated);
  }
  void viewWillDisappear(bool animated) override {
    Base::viewWillDisappear(animated);
    write("willDisappear", animated);
  }
  void viewDidDisappear(bool animated) override {
    Base::viewDidDisappear(animated);
    write("didDisappear", animated);
  }
  void willMoveToParentViewController(const std::shared_ptr<ViewController>& parent) override {
    Base::willMoveToParentViewController(parent);
    // A null parent means removal and is logged as "none".
    write(parent ? "willMoveTo " + parent->title() : std::string("willMoveTo none"), false);
  }
  void didMoveToParentViewController(const std::shared_ptr<ViewController>& parent) override {
    Base::didMoveToParentViewController(parent);
    write(parent ? "didMoveTo " + parent->title() : std::string("didMoveTo none"), false);
  }
  void viewWillTransitionToSize(graphics::Size size) override {
    Base::viewWillTransitionToSize(size);
    // The width and height are truncated to whole numbers, so 390.7 is logged as 390.
    write("sizeTo " + std::to_string(static_cast<int>(size.width)) + "x" +
              std::to_string(static_cast<int>(size.height)),
          false);
  }
  void traitCollectionDidChange(const TraitCollection& previous) override {
    Base::traitCollectionDidChange(previous);
    write("traitsChanged", false);
  }

 private:
  void write(const std::string& call, bool animated) {
    log_->push_back(name_ + " " + call + (animated ? " animated" : ""));
  }

  std::string name_;
  CallLog log_;
};

template <class Base = ViewController>
std::shared_ptr<Recording<Base>> makeRecording(std::string name, const CallLog& log) {
  return std::make_shared<Recording<Base>>(std::move(name), log);
}

}  // namespace platform::ui::testing
