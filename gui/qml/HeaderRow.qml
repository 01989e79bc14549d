import QtQuick

// A header of a section (or of the whole screen), drawn by the interface file its kind
// names ("SectionHeader", "EntityHeaderView", "SingleActionHeaderView"…), placed where the
// model put it; its buttons run the model's buttons.
Item {
    id: headerRow
    property QtObject collection
    property int row: -1
    // The header's content and place: component, text, secondaryText, artworkSource,
    // primary/secondary Title, Symbol, Enabled, Visible; x, offsetY, width, height.
    property var details: ({})
    property Theme theme
    // Room the list keeps clear at its trailing edge (its side index): the header is drawn
    // narrower by as much of it as the model's frame reaches under.
    property real trailingInset: 0
    readonly property alias view: loader.item

    height: Math.max(1, loader.item && loader.item.implicitHeight > 0 ? loader.item.implicitHeight
                                                                       : (details.height || 0))

    function apply() {
        const view = loader.item;
        if (!view)
            return;
        const d = details;
        const values = {
            title: d.text,
            text: d.text,
            dateText: d.secondaryText,
            artworkSource: d.artworkSource,
            primaryTitle: d.primaryTitle,
            primarySymbol: d.primarySymbol,
            primaryEnabled: d.primaryEnabled,
            secondaryTitle: d.secondaryTitle,
            secondarySymbol: d.secondarySymbol,
            secondaryEnabled: d.secondaryEnabled,
            secondaryVisible: d.secondaryVisible,
            labelColor: theme.label,
            secondaryLabelColor: theme.secondaryLabel,
            tintColor: theme.tint,
            backgroundColor: theme.background,
            artworkFillColor: theme.fill,
            placeholderColor: theme.tertiaryLabel,
            dimmedColor: theme.tertiaryLabel,
            buttonFillColor: theme.fill,
            textScale: theme.textScale
        };
        for (const name in values) {
            if (values[name] !== undefined && name in view)
                view[name] = values[name];
        }
    }

    // Tells the model which items draw the header and its buttons (see placeHeader).
    function place() {
        const view = loader.item;
        if (collection && view)
            collection.placeHeader(row, view, view.primaryButton || null, view.secondaryButton || null);
    }
    onRowChanged: place()
    onCollectionChanged: place()

    function tap(secondary) {
        const view = loader.item;
        const button = view ? (secondary ? view.secondaryButton : view.primaryButton) : null;
        collection.tapHeaderButton(row, secondary, button ? button.width : 0, button ? button.height : 0);
    }

    onDetailsChanged: apply()
    onThemeChanged: apply()
    Connections {
        target: headerRow.theme
        function onTextScaleChanged() {
            headerRow.apply();
        }
    }

    Loader {
        id: loader
        x: headerRow.details.x || 0
        y: headerRow.details.offsetY || 0
        width: Math.max(0, Math.min(headerRow.details.width || headerRow.width,
                                    headerRow.width - headerRow.trailingInset - x))
        source: headerRow.details.component ? Qt.resolvedUrl(headerRow.details.component + ".qml") : ""
        onLoaded: {
            headerRow.apply();
            headerRow.place();
            if (item.primaryClicked)
                item.primaryClicked.connect(() => headerRow.tap(false));
            if (item.secondaryClicked)
                item.secondaryClicked.connect(() => headerRow.tap(true));
        }
    }
}
