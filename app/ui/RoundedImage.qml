import QtQuick
import QtQuick.Shapes

// An image with rounded corners. The corners are covered with the colour of what lies
// behind the image (`backdrop`); Qt Quick 6.4 has no rounded clip of its own.
Item {
    id: rounded

    property alias source: image.source
    property real radius: 6
    property color backdrop: "transparent"

    Image {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.round(rounded.width * 2)
        sourceSize.height: Math.round(rounded.height * 2)
        smooth: true
        mipmap: true
    }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            id: mask
            strokeColor: "transparent"
            fillColor: rounded.backdrop
            fillRule: ShapePath.OddEvenFill
            readonly property real w: rounded.width
            readonly property real h: rounded.height
            readonly property real r: Math.min(rounded.radius, w / 2, h / 2)
            PathSvg {
                path: {
                    const w = mask.w, h = mask.h, r = mask.r
                    return `M0 0H${w}V${h}H0Z `
                        + `M${r} 0H${w - r}A${r} ${r} 0 0 1 ${w} ${r}V${h - r}`
                        + `A${r} ${r} 0 0 1 ${w - r} ${h}H${r}A${r} ${r} 0 0 1 0 ${h - r}`
                        + `V${r}A${r} ${r} 0 0 1 ${r} 0Z`
                }
            }
        }
    }
}
