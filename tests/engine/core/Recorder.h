/*
 * Turns a component's lifecycle callbacks into lines of a shared trace, so a test can compare the
 * order of callbacks across several objects with a plain list of strings. Updates and fixed
 * updates are also counted, for tests that only need to know how often they ran.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "tests/testkit/core/SimulatedWorld.h"

namespace enginetest {

// Writes "<name>.<Callback>" for every lifecycle callback.
class Recorder : public engine::Component {
 public:
  Recorder(testkit::Trace& trace, std::string name, int order = 0)
      : _trace(trace), _name(std::move(name)), _order(order) {}
  int ExecutionOrder() const override { return _order; }

  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    Add("FixedUpdate");
  }
  void Update() override {
    ++updates;
    Add("Update");
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* callback) { _trace.Add(_name + "." + callback); }
  // Held by reference, so the trace must outlive the component, including the OnDestroy that
  // arrives while a world is torn down.
  testkit::Trace& _trace;
  std::string _name;
  int _order;
};

}  // namespace enginetest
