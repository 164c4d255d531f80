/*
 * Turns font descriptor text into statements and each statement into a tree of words and lists.
 * SplitDescriptorStatements walks the raw text, dropping carriage returns, indentation and '#'
 * comment lines, and passes each ';'-ended statement with its line count to a callback.
 * ParseDescriptorStatement then splits one statement on blanks and commas into words and nested
 * parenthesized lists. The splitter keeps backslash escapes so that the parser can resolve them.
 * The remaining helpers classify, unquote and upper-case single words.
 */
#include "framework/text/FontDescriptor.h"

#include <vector>

namespace Vexo
{

namespace
{

bool IsStatementBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == ',';
}

} // namespace

// Returns false as soon as execute does. Text after the last ';' is flushed as one more statement,
// and a statement made only of blanks never reaches execute.
bool SplitDescriptorStatements(std::string_view text,
                               const std::function<bool(const std::string& statement, int line)>& execute)
{
    std::string statement;
    int line = 1;
    bool lineStart = true;
    bool inComment = false;
    bool singleQuotes = false;
    bool doubleQuotes = false;

    auto flush = [&]()
    {
        bool blank = true;
        for (char c : statement)
            blank = blank && IsStatementBlank(c);
        bool keepGoing = blank || execute(statement, line);
        statement.clear();
        return keepGoing;
    };

    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            // Inside quotes a line feed does not end the line: it falls through and is kept in the
            // statement.
            ++line;
            // A line that gave the statement nothing (blank, or a comment) is skipped whole,
            // its line feed included, as at the start of every line.
            const bool skippedLine = lineStart || inComment;
            inComment = false;
            if (!singleQuotes && !doubleQuotes)
            {
                // A line feed joins two lines of one statement only when both gave it text, so
                // leading blank and comment lines leave no line feed behind.
                if (!statement.empty() && !skippedLine)
                    statement += c;
                lineStart = true;
                continue;
            }
        }
        if (inComment)
            continue;

        bool quoted = singleQuotes || doubleQuotes;
        // A '#' starts a comment only as the first non-blank character of a line outside quotes;
        // in "a # b" it stays part of the statement.
        if (lineStart && !quoted)
        {
            if (c == ' ' || c == '\t')
                continue;
            lineStart = false;
            if (c == '#')
            {
                inComment = true;
                continue;
            }
        }

        if (quoted && c == '\\')
        {
            // The escaped character is kept with its backslash for the statement parser.
            statement += c;
            if (i + 1 < text.size())
            {
                char next = text[++i];
                if (next == '\n')
                    ++line;
                statement += next;
            }
            continue;
        }
        // Quote characters stay in the statement, and a quote of the other kind inside quotes is
        // ordinary text.
        if (c == '\'' && !doubleQuotes)
            singleQuotes = !singleQuotes;
        else if (c == '"' && !singleQuotes)
            doubleQuotes = !doubleQuotes;
        else if (c == ';' && !quoted)
        {
            if (!flush())
                return false;
            continue;
        }
        statement += c;
    }
    return flush();
}

// Clears elements first. stack holds the lists that are still open, with the result at the bottom.
// On failure error is set and elements may hold a partial parse.
bool ParseDescriptorStatement(std::string_view statement, ListDataElement& elements, std::string& error)
{
    elements.elements.clear();
    std::vector<ListDataElement*> stack{&elements};
    std::string word;
    bool inWord = false;
    bool singleQuotes = false;
    bool doubleQuotes = false;

    auto endWord = [&]()
    {
        if (inWord)
            stack.back()->AddWord(std::move(word));
        word.clear();
        inWord = false;
    };

    for (size_t i = 0; i < statement.size(); ++i)
    {
        char c = statement[i];
        // Escapes also work inside quotes without changing the quote state. For example, 'it\'s'
        // becomes the word 'it's', with its outer quotes kept.
        if (c == '\\')
        {
            // The next character belongs to the word whatever it is; the backslash is dropped.
            inWord = true;
            if (i + 1 < statement.size())
                word += statement[++i];
            continue;
        }
        if (singleQuotes || doubleQuotes)
        {
            if ((c == '\'' && singleQuotes) || (c == '"' && doubleQuotes))
                singleQuotes = doubleQuotes = false;
            word += c;
            continue;
        }
        if (c == '\'' || c == '"')
        {
            (c == '\'' ? singleQuotes : doubleQuotes) = true;
            inWord = true;
            word += c;
        }
        else if (IsSeparator(c))
            endWord();
        else if (c == '(')
        {
            if (inWord)
            {
                error = "Unexpected List Start";
                return false;
            }
            // The stack size counts the root list, so at most kMaxDescriptorListDepth lists can be
            // open at once.
            if (int(stack.size()) > kMaxDescriptorListDepth)
            {
                error = "List Nested Too Deeply";
                return false;
            }
            auto list = std::make_unique<ListDataElement>();
            ListDataElement* raw = list.get();
            stack.back()->Add(std::move(list));
            stack.push_back(raw);
        }
        else if (c == ')')
        {
            // A ')' ends any pending word first, so "(a b)" gives two words in the inner list.
            endWord();
            if (stack.size() == 1)
            {
                error = "Unexpected List End";
                return false;
            }
            stack.pop_back();
        }
        else
        {
            inWord = true;
            word += c;
        }
    }

    if (singleQuotes)
    {
        error = "Unterminated Single Quotes";
        return false;
    }
    if (doubleQuotes)
    {
        error = "Unterminated Double Quotes";
        return false;
    }
    endWord();
    if (stack.size() != 1)
    {
        error = "Unterminated List";
        return false;
    }
    return true;
}

// Numbers may begin with a sign, and quoted words count as literals. Anything else is a name.
bool IsDescriptorLiteral(std::string_view word)
{
    if (word.empty())
        return false;
    char c = word[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '\'' || c == '"';
}

bool IsQuotedWord(std::string_view word)
{
    return !word.empty() && (word[0] == '\'' || word[0] == '"');
}

// Drops each quote of the word's opening kind, but a doubled quote after the first character gives
// one. For example, 'it''s' becomes it's.
std::string UnquoteWord(std::string_view word)
{
    if (!IsQuotedWord(word))
        return std::string(word);
    char quote = word[0];
    std::string out;
    for (size_t i = 0; i < word.size(); ++i)
    {
        if (word[i] != quote)
            out += word[i];
        else if (i + 1 < word.size() && word[i + 1] == quote && i != 0)
            out += word[++i];
    }
    return out;
}

// Only ASCII letters change; other bytes are copied as they are.
std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return out;
}

} // namespace Vexo
