import QtQuick
import Tavikora

// Shows one page at a time, chosen by index. A position's page is built the
// first time it is shown and then kept (with its state) while others are
// shown. A position whose builder key changes is built again; positions past
// the end of the keys are dropped; an index outside the keys shows nothing.
Item {
    id: stack

    property int currentIndex: -1
    // One identity per position: the builder of that position.
    property var builderKeys: []
    // function(index) -> { component: url, properties: object }
    property var buildPage: null

    signal pageBuilt(int index, Item page)

    property var _pages: []
    property var _keys: []

    function pageAt(index) {
        return index >= 0 && index < _pages.length ? (_pages[index] || null) : null
    }

    function _sync() {
        const keys = builderKeys || []
        for (let i = 0; i < _pages.length; ++i) {
            const page = _pages[i]
            if (!page)
                continue
            if (i >= keys.length || (i < _keys.length && _keys[i] !== keys[i])) {
                page.destroy()
                _pages[i] = undefined
            }
        }
        if (_pages.length > keys.length)
            _pages.length = keys.length
        _keys = keys.slice()
        _ensure()
    }

    function _ensure() {
        const index = currentIndex
        if (index < 0 || index >= _keys.length || !buildPage || pageAt(index))
            return
        const spec = buildPage(index)
        if (!spec || !spec.component)
            return
        const component = Qt.createComponent(spec.component)
        if (component.status !== Component.Ready) {
            console.warn("tab page could not be created:", component.errorString())
            return
        }
        const page = component.createObject(stack, spec.properties || {})
        if (!page)
            return
        page.anchors.fill = stack
        page.visible = Qt.binding(() => stack.currentIndex === index)
        _pages[index] = page
        console.log("LazyIndexedStack built the page at index", index)
        pageBuilt(index, page)
    }

    onCurrentIndexChanged: _ensure()
    onBuilderKeysChanged: _sync()
    onBuildPageChanged: _ensure()
    Component.onCompleted: _sync()
}
