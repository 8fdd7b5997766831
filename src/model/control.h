#pragma once
// A view control as the model sees it: an opaque handle that the owning board
// deletes. The widgets that draw tiles derive from it, so deleting through this
// handle destroys the widget.
class TControl {
 public:
  virtual ~TControl() = default;
};
