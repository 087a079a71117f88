#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An element of an XML document, with everything below it.
struct XmlElement {
  std::string name;
  std::string text;  // The text directly inside it.
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<XmlElement> children;

  // The document's root element. Throws DataError for malformed or too deeply nested text.
  static XmlElement Parse(std::string_view text);

  // Empty when absent.
  std::string Attribute(std::string_view attributeName) const;
  // The first child of that name, or null.
  const XmlElement* Child(std::string_view childName) const;
};
