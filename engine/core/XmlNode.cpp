/*
 * Implements the reference-counted XML handles. ParseFile reads a whole file, guesses its charset
 * from its first bytes and passes the decoded text to ParseString. ParseString builds a tree of
 * XmlNodeData under a fresh root and picks the node to hand back. OpenFileHelper and OpenDataFile
 * wrap ParseFile and turn a failed result into a fatal data error or a reported missing file. Each
 * handle owns one reference: copies retain it, destruction releases it, and XmlRelease frees a
 * node and every child whose count falls to zero. Lookups match children or attributes by name
 * without regard to case, resuming from an index the caller holds.
 */
#include "engine/core/XmlNode.h"

#include <strings.h>

#include <string>
#include <vector>

#include "engine/core/EngineString.h"
#include "engine/core/FatalDataError.h"
#include "engine/core/XmlNodeData.h"
#include "engine/core/XmlParser.h"
#include "platform/os/MissingFile.h"
#include "platform/os/Path.h"

namespace {

constexpr const char* kParsingErrorCaption = "XML Parsing error";

// Indexed by the error code: the first sixteen entries follow XmlErrorCode's values 0 to 15 in
// order, and the later ones have no enum name in the header.
constexpr const char* kErrorTexts[] = {
    "No error",
    "Warning: Unmatched end tag",
    "Error: No XML data",
    "Error: First token not start tag",
    "Error: Missing start tag name",
    "Error: Missing end tag name",
    "Error: Unmatched quote",
    "Error: Unmatched end tag",
    "Error: Unmatched clear tag end",
    "Error: Unexpected token found",
    "Error: Invalid tag found",
    "Error: No elements found",
    "Error: File not found",
    "Error: First Tag not found",
    "Error: Unknown character entity",
    "Error: unable to convert between UNICODE and MultiByte chars",
    "Error: unable to open file for writing",
    "Error: cannot write into file",
    "Warning: Base64-string length is not a multiple of 4",
    "Error: Base64-string contains an illegal character",
    "Warning: Base64-string is truncated",
    "Error: Base64 decode output buffer is too small",
};

bool NameEquals(const XmlNodeData* node, const char* name) {
  return node->hasName && strcasecmp(node->name.c_str(), name) == 0;
}

// A null tag and an empty tag both mean that no tag was asked for, so ParseString then returns the
// root or its single child.
bool IsWithout(const char* tag) { return !tag || !*tag; }

// Line and column (from 1) of position, counting a multibyte character once.
void CountPosition(const char* text, const char* position, XmlCharset charset, XmlParseResult& result) {
  result.line = 1;
  result.column = 1;
  const char* p = text;
  while (p < position) {
    const std::size_t n = XmlCharLength(p, charset);
    // A length of 0 would leave p where it is, so the count stops there instead of looping.
    if (n == 0) break;
    if (*p == '\n') {
      ++result.line;
      result.column = 1;
    } else {
      ++result.column;
    }
    p += n;
  }
}

// The node of the tag: the result itself, or the first child of that name,
// entering declarations on the way (the document's elements are children of
// a leading declaration).
XmlNodeData* FindTag(XmlNodeData* node, const char* tag) {
  if (NameEquals(node, tag)) return node;
  for (std::size_t i = 0; i < node->children.size();) {
    XmlNodeData* child = node->children[i];
    if (NameEquals(child, tag)) return child;
    // Entering a declaration resets i, so from then on only the declaration's children are
    // searched and its later siblings are not visited.
    if (child->declaration) {
      node = child;
      i = 0;
    } else {
      ++i;
    }
  }
  return nullptr;
}

bool HasOnlyOneChild(const XmlNodeData* node) {
  return node->children.size() == 1 && node->texts.empty() && node->clears.empty() && node->attributes.empty();
}

}  // namespace

const char* XmlErrorText(int code) {
  // The table holds 22 texts, so codes 0 to 21 have a text, and 22 or any negative code gives
  // Unknown.
  constexpr int kCount = static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0]);
  return code >= 0 && code < kCount ? kErrorTexts[code] : "Unknown";
}

std::string DescribeXmlError(const XmlParseResult& result, const char* tag) {
  std::string text = XmlErrorText(result.code);
  // Line stays 0 when no position was counted, as for a missing file or empty data, and then no
  // place is added.
  if (result.line > 0) text += " at line " + std::to_string(result.line) + ", column " + std::to_string(result.column);
  if (result.code == kXmlFirstTagNotFound && tag) text += "; the first tag should be '" + std::string(tag) + "'";
  return text;
}

void XmlRetain(XmlNodeData* data) {
  if (data) data->references.fetch_add(1, std::memory_order_relaxed);
}

void XmlRelease(XmlNodeData* data) {
  // A worklist rather than recursion: deep documents must not exhaust the stack.
  std::vector<XmlNodeData*> doomed;
  // Acquire-release on the decrement makes every earlier write by other holders visible before the
  // node is deleted.
  if (data && data->references.fetch_sub(1, std::memory_order_acq_rel) == 1) doomed.push_back(data);
  while (!doomed.empty()) {
    XmlNodeData* node = doomed.back();
    doomed.pop_back();
    for (XmlNodeData* child : node->children) {
      // Children lose their parent pointer before the parent is deleted, so a child that another
      // handle keeps alive never points at freed memory.
      child->parent = nullptr;
      if (child->references.fetch_sub(1, std::memory_order_acq_rel) == 1) doomed.push_back(child);
    }
    delete node;
  }
}

XmlNode::XmlNode(XmlNodeData* data) : m_data(data) {}

XmlNode::XmlNode(const XmlNode& other) : m_data(other.m_data) { XmlRetain(m_data); }

XmlNode& XmlNode::operator=(const XmlNode& other) {
  // Retaining before releasing keeps self-assignment from freeing the node it is about to store.
  XmlRetain(other.m_data);
  XmlRelease(m_data);
  m_data = other.m_data;
  return *this;
}

XmlNode::~XmlNode() { XmlRelease(m_data); }

XmlNode XmlNode::OpenFileHelper(const char* path, const char* tag) {
  XmlParseResult result;
  XmlNode node = ParseFile(path, tag, &result);
  if (result.code == kXmlNoError) return node;
  // Only a missing first tag fills the "First Tag should be" part; for any other code the three
  // trailing %s fields print empty strings.
  const bool tagMissing = result.code == kXmlFirstTagNotFound;
  EngineString message;
  message.Format("XML Parsing error inside file '%s'.\n%s\nAt line %i, column %i.\n%s%s%s",
                 path ? plat::ResolvePath(path).c_str() : "", XmlErrorText(result.code), result.line, result.column,
                 tagMissing ? "First Tag should be '" : "", tagMissing && tag ? tag : "", tagMissing ? "'.\n" : "");
  RaiseFatalDataError({kParsingErrorCaption, message.Std()});
  return XmlNode();
}

XmlNode XmlNode::OpenDataFile(const char* path, const char* tag, std::string_view what,
                              std::string_view consequence) {
  XmlParseResult result;
  XmlNode node = ParseFile(path, tag, &result);
  if (result.code == kXmlNoError) return node;
  plat::TellMissingOrUnreadable(what, path ? path : "", DescribeXmlError(result, tag), consequence);
  return XmlNode();
}

XmlNode XmlNode::ParseFile(const char* path, const char* tag, XmlParseResult* result) {
  XmlParseResult local;
  XmlParseResult& out = result ? *result : local;
  std::string bytes;
  // A null path gives the same File not found code as an unreadable file, with line and column 0,
  // so DescribeXmlError adds no place.
  if (!path || !plat::ReadWholeFile(path, bytes)) {
    out = XmlParseResult{kXmlFileNotFound, 0, 0};
    return XmlNode();
  }
  if (bytes.empty()) {
    out = XmlParseResult{kXmlNoData, 0, 0};
    return XmlNode();
  }
  constexpr std::size_t kGuessSample = 200;
  // At most the first 200 bytes decide the charset; a 50-byte file is sampled whole.
  const bool utf8 = XmlGuessEncoding(bytes.data(), bytes.size() < kGuessSample ? bytes.size() : kGuessSample, true);
  const std::string text = XmlDecodeFileText(bytes);
  return ParseString(text.c_str(), tag, &out, utf8 ? XmlCharset::Utf8 : XmlCharset::SingleByte);
}

XmlNode XmlNode::ParseString(const char* text, const char* tag, XmlParseResult* result, XmlCharset charset) {
  XmlParseResult local;
  XmlParseResult& out = result ? *result : local;
  out = XmlParseResult{};
  if (!text) {
    out.code = kXmlNoElements;
    return XmlNode();
  }
  XmlNode root(new XmlNodeData);
  const XmlParseOutcome outcome = XmlParseDocument(text, charset, root.m_data);
  out.code = outcome.code;
  const char* position = outcome.position;
  XmlNode found;
  if (out.code == kXmlNoError || out.code == kXmlUnmatchedEndTagWarning) {
    // A document whose root holds one child element and nothing else returns that element instead
    // of the nameless root.
    found = HasOnlyOneChild(root.m_data) ? root.GetChildNodeByIndex(0) : root;
    if (!IsWithout(tag)) {
      XmlNodeData* node = FindTag(found.m_data, tag);
      // FindTag returns a bare pointer, so a reference is taken for the handle that adopts it. A
      // null result gives the empty handle and the FirstTagNotFound code.
      XmlRetain(node);
      found = XmlNode(node);
      if (!node) out.code = kXmlFirstTagNotFound;
    }
  }
  // The position is also counted for the unmatched-end-tag warning and for a missing first tag,
  // not only for errors.
  if (out.code != kXmlNoError) CountPosition(text, position, charset, out);
  return found;
}

XmlNode XmlNode::GetChildNode(const char* name, int* index) const {
  if (!m_data || !name) return XmlNode();
  const int count = static_cast<int>(m_data->children.size());
  for (int i = index && *index > 0 ? *index : 0; i < count; ++i) {
    if (NameEquals(m_data->children[i], name)) {
      if (index) *index = i + 1;
      return GetChildNodeByIndex(i);
    }
  }
  return XmlNode();
}

XmlNode XmlNode::GetChildNodeAt(const char* name, int j) const {
  if (j < 0) return XmlNode();
  int index = 0;
  XmlNode child;
  // j counts matches from 0. For j = 2 the loop calls GetChildNode three times and returns the
  // third child of that name, or the empty node when there are fewer.
  for (int k = 0; k <= j; ++k) {
    child = GetChildNode(name, &index);
    if (child.IsEmpty()) break;
  }
  return child;
}

XmlNode XmlNode::GetChildNodeByIndex(int i) const {
  if (!m_data || i < 0 || i >= static_cast<int>(m_data->children.size())) return XmlNode();
  XmlNodeData* child = m_data->children[i];
  XmlRetain(child);
  return XmlNode(child);
}

int XmlNode::CountChildNodes(const char* name) const {
  if (!m_data || !name) return 0;
  int count = 0;
  for (const XmlNodeData* child : m_data->children) count += NameEquals(child, name) ? 1 : 0;
  return count;
}

const char* XmlNode::GetAttribute(const char* name, int* index) const {
  if (!m_data || !name) return nullptr;
  const int count = static_cast<int>(m_data->attributes.size());
  for (int i = index && *index > 0 ? *index : 0; i < count; ++i) {
    const XmlAttribute& attribute = m_data->attributes[i];
    if (strcasecmp(attribute.name.c_str(), name) == 0) {
      if (index) *index = i + 1;
      // A match written without a value still advances *index, although it returns null just as no
      // match does.
      return attribute.hasValue ? attribute.value.c_str() : nullptr;
    }
  }
  return nullptr;
}

const char* XmlNode::GetText(int i) const {
  if (!m_data || i < 0 || i >= static_cast<int>(m_data->texts.size())) return nullptr;
  return m_data->texts[i].c_str();
}

const char* XmlNode::GetName() const { return m_data && m_data->hasName ? m_data->name.c_str() : nullptr; }
