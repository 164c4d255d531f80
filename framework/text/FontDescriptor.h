#pragma once

// The font descriptor language below the level of commands: splitting a descriptor file into
// statements, and a statement into words and nested lists.
//
//   # a comment line
//   Define Widths (5 6 7);
//   LayerSetCharWidths Main ('a' 'b' 'c') Widths;

#include "framework/text/DataElement.h"

#include <functional>
#include <string>
#include <string_view>

namespace Vexo
{

// Lists nested deeper than this fail to parse (deeper nesting would only exhaust the stack).
constexpr int kMaxDescriptorListDepth = 64;

// Splits descriptor text into statements and hands each non-blank one, with the 1-based line
// on which it ended, to execute; reading stops when execute returns false. Returns false when
// it was stopped that way.
bool SplitDescriptorStatements(std::string_view text,
                               const std::function<bool(const std::string& statement, int line)>& execute);

// Splits one statement into its elements (words and nested lists). On failure returns false
// with the error text ("Unexpected List Start", "Unterminated Single Quotes", ...).
bool ParseDescriptorStatement(std::string_view statement, ListDataElement& elements, std::string& error);

// A word is a literal when it begins with a digit, '-', '+' or a quote; otherwise a name.
bool IsDescriptorLiteral(std::string_view word);
bool IsQuotedWord(std::string_view word);
// Drops the quote character of a quoted word and turns each doubled quote into one.
std::string UnquoteWord(std::string_view word);
// Upper-case form of a name (ASCII letters; other bytes unchanged).
std::string UpperCase(std::string_view text);

} // namespace Vexo
