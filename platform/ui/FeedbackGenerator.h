#pragma once

#include <vector>

namespace platform::ui {

// Haptic styles and types; values as the system stores them.
enum class ImpactFeedbackStyle { Light = 0, Medium = 1, Heavy = 2, Soft = 3, Rigid = 4 };
enum class NotificationFeedbackType { Success = 0, Warning = 1, Error = 2 };

// One request to the haptic engine, as recorded.
struct FeedbackEvent {
  enum class Kind { Impact, Selection, Notification };
  enum class Action { Prepare, Fire };

  Kind kind = Kind::Impact;
  Action action = Action::Fire;
  int style = 0;           // ImpactFeedbackStyle or NotificationFeedbackType; 0 for selection
  double intensity = 1.0;  // impacts only, 0…1

  bool operator==(const FeedbackEvent&) const noexcept = default;
};

// Haptics are recorded, not played: every prepare and every fire of any generator lands in
// one log that the renderer (or a test) reads. Main thread only.
class FeedbackGenerator {
 public:
  virtual ~FeedbackGenerator() = default;

  // Readies the engine so the next fire is prompt.
  void prepare();

  static const std::vector<FeedbackEvent>& recorded();
  static std::vector<FeedbackEvent> takeRecorded();

 protected:
  explicit FeedbackGenerator(FeedbackEvent::Kind kind, int style = 0)
      : kind_(kind), style_(style) {}
  void fire(int style, double intensity = 1.0);
  int style() const noexcept { return style_; }

 private:
  FeedbackEvent::Kind kind_;
  int style_;
};

// A collision of a given weight.
class ImpactFeedbackGenerator : public FeedbackGenerator {
 public:
  explicit ImpactFeedbackGenerator(ImpactFeedbackStyle style = ImpactFeedbackStyle::Medium)
      : FeedbackGenerator(FeedbackEvent::Kind::Impact, static_cast<int>(style)) {}
  // Intensity is clamped to 0…1 (NaN reads as 1).
  void impactOccurred(double intensity = 1.0);
};

// A tick as a selection moves (a star rating, a picker).
class SelectionFeedbackGenerator : public FeedbackGenerator {
 public:
  SelectionFeedbackGenerator() : FeedbackGenerator(FeedbackEvent::Kind::Selection) {}
  void selectionChanged();
};

// The outcome of a task.
class NotificationFeedbackGenerator : public FeedbackGenerator {
 public:
  NotificationFeedbackGenerator() : FeedbackGenerator(FeedbackEvent::Kind::Notification) {}
  void notificationOccurred(NotificationFeedbackType type);
};

}  // namespace platform::ui
