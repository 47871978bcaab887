// What tests and tools ask of a tree: a node's description, lookups by name, the dump.
#include <cstdio>

#include "engine/node/Node.h"

namespace eng {

// Sprite::describe() cuts the first four characters off this text, so the leading word must stay
// four letters long.
std::string Node::describe() const {
    std::string s = "Node";
    if (!name_.empty()) s += " name=\"" + name_ + "\"";
    if (tag_ != kNoTag) s += " tag=" + std::to_string(tag_);
    return s;
}

// Depth first, the node before its children: of duplicates, the first in that order wins. An empty
// name matches the first unnamed node.
Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Node* f = c->findByName(name)) return f;
    return nullptr;
}

// fn gets a child before that child's own descendants, and must not add or remove children in a
// list still being walked.
void Node::forEachDescendant(const std::function<void(Node&)>& fn) {
    for (auto& c : children_) {
        fn(*c);
        c->forEachDescendant(fn);
    }
}

std::string Node::dumpTree() const {
    std::string out;
    dumpInto(out, 0);
    return out;
}

void Node::dumpInto(std::string& out, int depth) const {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describe();
    char buf[96];
    // snprintf cuts the text at 95 characters; names of any length are safe because describe() is
    // appended separately.
    std::snprintf(buf, sizeof buf, " z=%d pos=(%.1f,%.1f) size=(%.0fx%.0f)%s", z_,
                  static_cast<double>(position_.x), static_cast<double>(position_.y),
                  static_cast<double>(contentSize_.width), static_cast<double>(contentSize_.height),
                  visible_ ? "" : " hidden");
    out += buf;
    out += '\n';
    for (auto& c : children_) c->dumpInto(out, depth + 1);
}

}  // namespace eng
