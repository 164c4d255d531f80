#pragma once

// The battle's owning list of objects: a doubly linked list with a sentinel node, appended at
// the tail, walked from the head. A walk keeps its place in the list itself (a cursor), so the
// object under the cursor may remove itself, or any other object, while the list is walked:
// removing the node a cursor stands on steps that cursor back to the previous node, and the
// next step continues after it. Walks may nest (a craft searching the craft list from inside
// the craft step); every cursor of every open walk is kept right.
//
// Removal unlinks the object at once (later steps of the same walk and every other walk no
// longer see it) and deletes it once no walk of this list is open any more, so an object that
// removes itself from inside its own Update can finish that call. Nodes are kept on a free
// list and reused: a warmed-up battle links and unlinks without allocating nodes.
//
//     for (auto walk = bullets.Walk(); Bullet* bullet = walk.Next();)
//         if (bullet->y > 460)
//             walk.RemoveCurrent();

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace IronBarrage
{

template <typename T> class ObjectList
{
public:
    struct Node
    {
        T* object = nullptr; // owned; nullptr for the sentinel
        Node* next = nullptr;
        Node* prev = nullptr;
    };

    // A walk in progress: Next() moves the cursor forwards and returns the object there, or
    // nullptr at the end. The walk is closed when the handle goes.
    class Walker
    {
    public:
        explicit Walker(ObjectList& owner) : list(&owner) { slot = list->OpenCursor(); }
        Walker(const Walker&) = delete;
        Walker& operator=(const Walker&) = delete;
        Walker(Walker&& other) noexcept : list(other.list), slot(other.slot) { other.list = nullptr; }
        ~Walker()
        {
            if (list)
                list->CloseCursor(slot);
        }

        T* Next()
        {
            Node*& cursor = list->cursors[size_t(slot)];
            cursor = cursor->next;
            return cursor == &list->sentinel ? nullptr : cursor->object;
        }
        // The node under the cursor (the sentinel before the first Next and at the end).
        Node* Current() const { return list->cursors[size_t(slot)]; }
        // Removes the object under the cursor; the walk continues with the one after it.
        void RemoveCurrent() { list->Remove(Current()); }

    private:
        ObjectList* list;
        int slot;
    };

    ObjectList() { sentinel.next = sentinel.prev = &sentinel; }
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ~ObjectList()
    {
        assert(openWalks == 0 && "an object list was destroyed while it was being walked");
        Clear();
        Flush();
    }

    // Takes ownership and appends at the tail; returns the object's node (objects that remove
    // themselves keep it).
    Node* Append(T* object)
    {
        Node* node = NewNode();
        node->object = object;
        node->prev = sentinel.prev;
        node->next = &sentinel;
        sentinel.prev->next = node;
        sentinel.prev = node;
        ++count;
        return node;
    }
    Node* Append(std::unique_ptr<T> object) { return Append(object.release()); }

    // Unlinks the node's object and deletes it (at once, or when the last open walk closes).
    // A node that is not linked (already removed) is ignored.
    void Remove(Node* node)
    {
        if (!node || node == &sentinel || !node->prev)
            return;
        for (int i = 0; i < kMaxWalks; ++i)
            if (cursors[size_t(i)] == node)
                cursors[size_t(i)] = node->prev;
        node->prev->next = node->next;
        node->next->prev = node->prev;
        node->prev = nullptr;
        node->next = nullptr;
        --count;
        removed.push_back(node);
        if (openWalks == 0)
            Flush();
    }
    // Removes the first node holding the object; false when it is not in the list.
    bool Remove(const T* object)
    {
        for (Node* n = sentinel.next; n != &sentinel; n = n->next)
        {
            if (n->object == object)
            {
                Remove(n);
                return true;
            }
        }
        return false;
    }
    // Removes every object.
    void Clear()
    {
        while (sentinel.next != &sentinel)
            Remove(sentinel.next);
    }
    bool Contains(const T* object) const
    {
        for (const Node* n = sentinel.next; n != &sentinel; n = n->next)
            if (n->object == object)
                return true;
        return false;
    }

    Walker Walk() { return Walker(*this); }

    // Read-only iteration (no removal while it runs): for (const T* o : list) ...
    class ConstIterator
    {
    public:
        explicit ConstIterator(const Node* at) : node(at) {}
        const T* operator*() const { return node->object; }
        ConstIterator& operator++()
        {
            node = node->next;
            return *this;
        }
        bool operator!=(const ConstIterator& other) const { return node != other.node; }

    private:
        const Node* node;
    };
    ConstIterator begin() const { return ConstIterator(sentinel.next); }
    ConstIterator end() const { return ConstIterator(&sentinel); }

    T* First() const { return sentinel.next == &sentinel ? nullptr : sentinel.next->object; }
    int Count() const { return count; }
    bool Empty() const { return count == 0; }

private:
    static constexpr int kMaxWalks = 8; // walks of one list open at once

    int OpenCursor()
    {
        for (int i = 0; i < kMaxWalks; ++i)
        {
            if (!cursorUsed[size_t(i)])
            {
                cursorUsed[size_t(i)] = true;
                cursors[size_t(i)] = &sentinel;
                ++openWalks;
                return i;
            }
        }
        assert(false && "too many nested walks of one object list");
        return kMaxWalks - 1;
    }
    void CloseCursor(int slot)
    {
        cursorUsed[size_t(slot)] = false;
        cursors[size_t(slot)] = nullptr;
        if (--openWalks == 0)
            Flush();
    }
    // Deletes the removed objects and keeps their nodes for reuse.
    void Flush()
    {
        // Destructors may remove further objects of this list; they join `removed`.
        while (!removed.empty())
        {
            Node* node = removed.back();
            removed.pop_back();
            T* object = node->object;
            node->object = nullptr;
            node->next = freeNodes;
            freeNodes = node;
            delete object;
        }
    }
    Node* NewNode()
    {
        if (!freeNodes)
        {
            storage.push_back(std::make_unique<Node[]>(kNodeBlock));
            Node* block = storage.back().get();
            for (size_t i = 0; i < kNodeBlock; ++i)
            {
                block[i].next = freeNodes;
                freeNodes = &block[i];
            }
        }
        Node* node = freeNodes;
        freeNodes = node->next;
        node->next = nullptr;
        return node;
    }

    static constexpr size_t kNodeBlock = 64;

    Node sentinel;
    int count = 0;
    std::array<Node*, kMaxWalks> cursors{};
    std::array<bool, kMaxWalks> cursorUsed{};
    int openWalks = 0;
    std::vector<Node*> removed;                   // unlinked, waiting for the walks to close
    Node* freeNodes = nullptr;                    // reusable nodes
    std::vector<std::unique_ptr<Node[]>> storage; // every node ever made
};

} // namespace IronBarrage
