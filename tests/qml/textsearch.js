.pragma library

// The first item under `item` (itself included) that shows exactly `text`, or null.
function findText(item, text) {
    if (item.text === text)
        return item
    for (let i = 0; i < item.children.length; ++i) {
        const found = findText(item.children[i], text)
        if (found)
            return found
    }
    return null
}
