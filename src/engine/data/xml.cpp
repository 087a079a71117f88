/*
 * Parses XML with pugixml and copies the tree into elements that own their strings, so nothing
 * refers to the library's document after Parse returns. Convert recurses from the root, and the
 * lookups search the copies from the front.
 */
#include "engine/data/xml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/data/json.h"

namespace {

constexpr int kMaxDepth = 64;

XmlElement Convert(pugi::xml_node node, int depth) {
  // The root has depth 1, so 64 levels pass and the 65th throws.
  if (depth > kMaxDepth) throw DataError("the XML is nested too deeply");
  XmlElement element{.name = node.name()};
  for (pugi::xml_attribute attribute : node.attributes()) {
    element.attributes.emplace_back(attribute.name(), attribute.value());
  }
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) {
      element.children.push_back(Convert(child, depth + 1));
    } else {
      // Pieces of text separated by child elements are joined into one string.
      element.text += child.value();
    }
  }
  return element;
}

}  // namespace

XmlElement XmlElement::Parse(std::string_view text) {
  pugi::xml_document document;
  pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) throw DataError(fmt::format("bad XML at byte {}: {}", result.offset, result.description()));
  return Convert(document.document_element(), 1);
}

std::string XmlElement::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}

const XmlElement* XmlElement::Child(std::string_view childName) const {
  auto found = std::ranges::find(children, childName, &XmlElement::name);
  return found == children.end() ? nullptr : &*found;
}
