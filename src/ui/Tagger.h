// Groups of references under free-text tags ("MainMenuScreen", "554PauseDisplay"), each group in
// the order its members were added. The tagger owns the lists, not what they refer to.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

template <typename T> class Tagger
{
  public:
    using TagList = std::vector<T*>;

    virtual ~Tagger() = default;

    // The tag's list, created empty when the tag is new.
    TagList& GetTagList(const std::string& tag)
    {
        std::unique_ptr<TagList>& list = tags[tag];
        if (!list) list = std::make_unique<TagList>();
        return *list;
    }
    // The tag's list, or nullptr for a tag never used.
    TagList* FindTagList(const std::string& tag) const
    {
        const auto found = tags.find(tag);
        return found == tags.end() ? nullptr : found->second.get();
    }
    bool HasTag(const std::string& tag) const { return tags.count(tag) != 0; }
    const std::map<std::string, std::unique_ptr<TagList>>& Tags() const { return tags; }

  protected:
    std::map<std::string, std::unique_ptr<TagList>> tags; // exact tag comparison
};
