import QtQuick

// One step of the window's presentation chain (a PresentationModel): an alert or action
// sheet, or a presented screen in a sheet. Only the top step takes keys.
FocusScope {
    id: step
    property QtObject presentation
    property Theme theme
    // The AlertDialog or SheetContainer drawn, for tests and tools.
    readonly property Item content: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        sourceComponent: step.presentation && step.presentation.kind === "alert" ? alertComponent
                                                                                    : sheetComponent
    }
    Component {
        id: alertComponent
        AlertDialog {
            alert: step.presentation.alert
            presentation: step.presentation
            theme: step.theme
        }
    }
    Component {
        id: sheetComponent
        SheetContainer {
            presentation: step.presentation
            theme: step.theme
        }
    }
}
