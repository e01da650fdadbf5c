/*
 * Runs one current node at a time and passes updates and messages on to it. Nodes are added first,
 * Run enters one of them, and from then on Transition finds its target by name, asks the graph if
 * there is one, and swaps the nodes. Procedure sits on top of this: it keeps the names in order
 * and turns a step forwards or back into a Transition.
 */
#include "core/fsm/state_machine.h"

#include <stdexcept>

#include "core/collections/list_extension.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace Jorvu::FSM {

namespace Log = engine::Log;

void FsmGraph::AddTransition(const std::string& nodeName, Names transitionNodes) {
  if (!transitionNodes) throw std::invalid_argument("The list of transitions is missing.");
  if (!graph.try_emplace(nodeName, std::move(transitionNodes)).second) {
    Log::Warning("Graph node " + nodeName + " already existed.");
  }
}

// The source is looked up first, so a node without a list of its own cannot go anywhere, not even
// to the global node.
bool FsmGraph::CanTransition(const std::string& from, const std::string& to) const {
  const auto entry = graph.find(from);
  if (entry == graph.end()) {
    Log::Warning("Not found graph node " + from);
    return false;
  }
  return to == globalNode || ListExtension::Has(*entry->second, to);
}

void FiniteStateMachine::AddNode(std::shared_ptr<IFsmNode> node) {
  if (!node) throw std::invalid_argument("The node is missing.");
  // This compares pointers, so it catches the same object added twice. Two objects with one name
  // are both stored, and GetNode finds the earlier.
  if (ListExtension::Has(nodes, node))
    return Log::Warning("Node " + node->Name() + " already existed");
  nodes.push_back(std::move(node));
}

IFsmNode* FiniteStateMachine::GetNode(const std::string& name) const {
  for (const auto& node : nodes) {
    if (node->Name() == name) return node.get();
  }
  return nullptr;
}

// No OnExit is called on a node that was current before. An unknown name leaves both pointers
// null, after which Update and HandleMessage do nothing.
void FiniteStateMachine::Run(const std::string& entryNode) {
  currNode = prevNode = GetNode(entryNode);
  if (!currNode) return Log::Error("Not found entry node : " + entryNode);
  currNode->OnEnter();
}

void FiniteStateMachine::Transition(const std::string& nodeName) {
  if (nodeName.empty()) throw std::invalid_argument("The node's name is missing.");
  IFsmNode* target = GetNode(nodeName);
  if (!target) return Log::Error("Can not found node " + nodeName);
  if (!currNode || (graph && !graph->CanTransition(currNode->Name(), nodeName))) {
    return Log::Error(engine::Format("Can not transition {0} to {1}",
                                     currNode ? currNode->Name() : "(no node)", nodeName));
  }
  // OnExit still sees the old node as current, and as previous too. The target becomes current
  // before its OnEnter, so a Transition made from there starts at the target.
  prevNode = currNode;
  currNode->OnExit();
  currNode = target;
  target->OnEnter();
}

void FiniteStateMachine::Update() {
  if (currNode) currNode->OnUpdate();
}

void FiniteStateMachine::HandleMessage(const std::any& message) {
  if (currNode) currNode->OnHandleMessage(message);
}

void Procedure::AddNode(const std::shared_ptr<IFsmNode>& node) {
  // This comes first because it throws for a null node, before Name() is called on it.
  fsm.AddNode(node);
  if (!ListExtension::Has(nodeNames, node->Name())) nodeNames.push_back(node->Name());
}

void Procedure::Run() {
  if (nodeNames.empty()) return Log::Warning("Procedure system dont has any node.");
  fsm.Run(nodeNames.front());
}

void Procedure::SwitchNext() {
  // A name that is not in the list gives -1, so next is 0, the first node. Before Run there is no
  // current node, and that switch is logged and refused.
  const int next = ArrayExtension::IndexOf(nodeNames, currNodeName()) + 1;
  if (next < std::ssize(nodeNames)) return Switch(nodeNames[next]);
  Log::Warning("Current node " + currNodeName() + " is end node.");
}

void Procedure::SwitchLast() {
  const int previous = ArrayExtension::IndexOf(nodeNames, currNodeName()) - 1;
  if (previous >= 0) return Switch(nodeNames[previous]);
  Log::Warning("Current node " + currNodeName() + " is begin node.");
}

}  // namespace Jorvu::FSM
