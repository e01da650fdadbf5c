#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Jorvu::FSM {

// One state of a machine.
class IFsmNode {
 public:
  virtual ~IFsmNode() = default;
  virtual std::string Name() const = 0;
  virtual void OnEnter() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnExit() = 0;
  virtual void OnHandleMessage(const std::any& message) = 0;
};

// Which node may follow which. Every listed node may also go to the global one.
class FsmGraph {
 public:
  using Names = std::shared_ptr<const std::vector<std::string>>;

  explicit FsmGraph(std::string globalNode) : globalNode(std::move(globalNode)) {}

  // The list is shared, so later changes to it count. A node keeps its first list.
  void AddTransition(const std::string& nodeName, Names transitionNodes);
  bool CanTransition(const std::string& from, const std::string& to) const;

 private:
  std::map<std::string, Names> graph;
  std::string globalNode;
};

// A machine over named nodes that its owner drives. A transition that cannot be made is logged and
// changes nothing; only a missing argument throws (std::invalid_argument).
class FiniteStateMachine {
 public:
  // Empty when there is no such node.
  std::string currNodeName() const { return currNode ? currNode->Name() : ""; }
  std::string prevNodeName() const { return prevNode ? prevNode->Name() : ""; }

  // Of two nodes with one name, the first is used.
  void AddNode(std::shared_ptr<IFsmNode> node);
  void Run(const std::string& entryNode);
  // To the current node too, which is then left and entered again.
  void Transition(const std::string& nodeName);
  void RevertToPreviousNode() { Transition(prevNodeName()); }
  void Update();
  void HandleMessage(const std::any& message);

  // Without one, every transition is allowed.
  std::shared_ptr<FsmGraph> graph;

 private:
  IFsmNode* GetNode(const std::string& name) const;

  std::vector<std::shared_ptr<IFsmNode>> nodes;
  IFsmNode* currNode = nullptr;
  IFsmNode* prevNode = nullptr;
};

// A machine that steps forwards and back through its nodes in the order they were added.
class Procedure {
 public:
  std::string currNodeName() const { return fsm.currNodeName(); }
  std::string prevNodeName() const { return fsm.prevNodeName(); }

  void AddNode(const std::shared_ptr<IFsmNode>& node);
  void Run();
  void Switch(const std::string& nodeName) { fsm.Transition(nodeName); }
  // At either end these log a warning and stay.
  void SwitchNext();
  void SwitchLast();
  void Update() { fsm.Update(); }

 private:
  std::vector<std::string> nodeNames;
  FiniteStateMachine fsm;
};

}  // namespace Jorvu::FSM
