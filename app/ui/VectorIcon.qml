import QtQuick
import QtQuick.Shapes

// A line icon drawn on a 24 x 24 grid and scaled to `size`. Drawn rather than loaded from
// image files so that the icons stay sharp at every scale and take any colour.
Item {
    id: icon

    property string name
    property color color: Theme.brandForeground
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    // Each icon: lines stroked 2 wide, and filled areas.
    readonly property var shapes: ({
        "minimize": { stroke: "M6 18H18", fill: "" },
        "square": { stroke: "M5 5H19V19H5Z", fill: "" },
        "fullscreen-exit": { stroke: "M9 4V9H4 M15 4V9H20 M9 20V15H4 M15 20V15H20", fill: "" },
        "close": { stroke: "M6 6L18 18 M18 6L6 18", fill: "" },
        "open-in-full": { stroke: "M14 4H20V10 M20 4L13 11 M10 20H4V14 M4 20L11 13", fill: "" },
        "back": { stroke: "M20 12H5 M11 6L5 12L11 18", fill: "" },
        "info": {
            stroke: "M3 12A9 9 0 0 1 21 12A9 9 0 0 1 3 12Z M12 11V17",
            fill: "M10.8 7.6A1.2 1.2 0 0 1 13.2 7.6A1.2 1.2 0 0 1 10.8 7.6Z"
        },
        "help": {
            stroke: "M3 12A9 9 0 0 1 21 12A9 9 0 0 1 3 12Z "
                    + "M9.5 9.6A2.5 2.5 0 1 1 13.2 11.8C12.4 12.3 12 12.8 12 13.8",
            fill: "M10.8 16.8A1.2 1.2 0 0 1 13.2 16.8A1.2 1.2 0 0 1 10.8 16.8Z"
        },
        "mail": { stroke: "M3 6H21V18H3Z M3.5 6.5L12 13L20.5 6.5", fill: "" },
        "account": {
            stroke: "M3 12A9 9 0 0 1 21 12A9 9 0 0 1 3 12Z "
                    + "M9 9.5A3 3 0 0 1 15 9.5A3 3 0 0 1 9 9.5Z "
                    + "M6.2 18.2C7.5 16.3 9.6 15.2 12 15.2C14.4 15.2 16.5 16.3 17.8 18.2",
            fill: ""
        },
        "phone": {
            stroke: "M6.8 3.5H9.4L10.9 7.4L8.9 8.9C9.9 11.2 12.8 14.1 15.1 15.1L16.6 13.1"
                    + "L20.5 14.6V17.2C20.5 18.5 19.5 19.5 18.2 19.5"
                    + "C10.6 19 5 13.4 4.5 5.8C4.5 4.5 5.5 3.5 6.8 3.5Z",
            fill: ""
        },
        "globe": {
            stroke: "M3 12A9 9 0 0 1 21 12A9 9 0 0 1 3 12Z M3 12H21 "
                    + "M12 3C9.6 5.6 8.6 8.6 8.6 12C8.6 15.4 9.6 18.4 12 21 "
                    + "M12 3C14.4 5.6 15.4 8.6 15.4 12C15.4 15.4 14.4 18.4 12 21",
            fill: ""
        },
        "mic": {
            stroke: "M6 11A6 6 0 0 0 18 11 M12 17V21 M8.5 21H15.5",
            fill: "M9 5.5A3 3 0 0 1 15 5.5V11A3 3 0 0 1 9 11Z"
        },
        "stop": { stroke: "", fill: "M6.5 6.5H17.5V17.5H6.5Z" }
    })
    readonly property var shape: shapes[name] || { stroke: "", fill: "" }

    // Multisampling gives the curves smooth edges; the shape renderer draws them aliased.
    layer.enabled: true
    layer.samples: 4
    layer.smooth: true

    Shape {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft

        ShapePath {
            strokeColor: icon.shape.stroke ? icon.color : "transparent"
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: icon.shape.stroke }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: icon.shape.fill ? icon.color : "transparent"
            PathSvg { path: icon.shape.fill }
        }
    }
}
