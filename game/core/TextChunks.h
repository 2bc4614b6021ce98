#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>

namespace neatly {

// The consecutive pieces of chunkSize characters of a text, made one by one as they are read; a shorter
// rest is dropped. A hand-written view rather than iota | transform: clang 14 cannot check the standard
// library's range adaptors (libstdc++ 12), and the game builds with both compilers.
class TextChunks : public std::ranges::view_base {
 public:
  class Iterator {
   public:
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const std::string* text, size_t chunk, size_t index)
        : m_text(text), m_chunk(chunk), m_index(index) {}

    std::string operator*() const { return m_text->substr(m_index * m_chunk, m_chunk); }
    Iterator& operator++() {
      ++m_index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++m_index;
      return old;
    }
    bool operator==(const Iterator& other) const { return m_index == other.m_index; }

   private:
    const std::string* m_text = nullptr;
    size_t m_chunk = 0;
    size_t m_index = 0;
  };

  TextChunks() = default;
  // No pieces when chunkSize < 1.
  TextChunks(std::string text, int chunkSize)
      : m_text(std::make_shared<const std::string>(std::move(text))),
        m_chunk(chunkSize > 0 ? static_cast<size_t>(chunkSize) : 0),
        m_count(m_chunk > 0 ? m_text->size() / m_chunk : 0) {}

  // Copies share the text, so a copy is as cheap as a view should be.
  Iterator begin() const { return {m_text.get(), m_chunk, 0}; }
  Iterator end() const { return {m_text.get(), m_chunk, m_count}; }
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }

 private:
  std::shared_ptr<const std::string> m_text;
  size_t m_chunk = 0;
  size_t m_count = 0;
};

}  // namespace neatly
