#pragma once
// Small owners of mpv nodes, so that no caller frees anything by hand.
//   MpvNodeBuilder  a node built from a QVariant (strings, numbers, booleans,
//                   lists, maps), owning its memory; handed to mpv as input.
//   MpvResultNode   a node that mpv filled in (command results, property
//                   values); frees its contents with mpv's own function.
#include "platform/media/mpv_library.h"

#include <QByteArray>
#include <QVariant>

#include <deque>
#include <vector>

namespace lk {

class MpvNodeBuilder {
 public:
  explicit MpvNodeBuilder(const QVariant& value);
  MpvNodeBuilder(const MpvNodeBuilder&) = delete;
  MpvNodeBuilder& operator=(const MpvNodeBuilder&) = delete;

  mpv_node* node() { return &root_; }

 private:
  void fill(mpv_node& node, const QVariant& value);
  const char* keep(const QString& text);

  mpv_node root_{};
  // Stable storage for everything the nodes point to.
  std::deque<QByteArray> strings_;
  std::deque<std::vector<mpv_node>> nodeArrays_;
  std::deque<std::vector<char*>> keyArrays_;
  std::deque<mpv_node_list> lists_;
};

class MpvResultNode {
 public:
  explicit MpvResultNode(const MpvApi& api) : api_(api) {}
  ~MpvResultNode() { api_.free_node_contents(&node_); }
  MpvResultNode(const MpvResultNode&) = delete;
  MpvResultNode& operator=(const MpvResultNode&) = delete;

  mpv_node* node() { return &node_; }
  QVariant toVariant() const { return toVariant(node_); }
  // Converts any node (also one owned by an event) into a QVariant: strings,
  // booleans, qint64, doubles, QVariantList and QVariantMap; none is invalid.
  static QVariant toVariant(const mpv_node& node);

 private:
  const MpvApi& api_;
  mpv_node node_{};
};

}  // namespace lk
