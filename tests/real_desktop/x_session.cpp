/*
 * Starts a private Xvfb display with openbox on it and gives tests a direct XCB view of that
 * desktop. The constructor picks a free display number, starts the server, polls until a
 * connection opens, records the root window, then starts openbox and waits until it announces
 * itself on the root; any failure is stored in failure_ and construction stops there. Queries read
 * window properties through the one connection, interning atoms on every call, and clientWindows
 * finds client windows by walking the tree from the root. Requests to the window manager go as
 * client messages to the root, while pointer moves go through a child xdotool process. The
 * destructor disconnects first, then stops openbox before Xvfb.
 */
#include "x_session.h"

#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdlib>
#include <cstring>

namespace {

// Owns an XCB reply, which is malloc-allocated, and releases it with std::free; a null reply gives
// an empty pointer, so callers test it like a bool.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> take(T* reply) {
    return Reply<T>(reply, &std::free);
}

}  // namespace

// Polls every 20 ms; once the time is used up it checks one last time and returns that result, so
// a condition that turns true during the final sleep still counts.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return condition();
        QThread::msleep(20);
    }
    return true;
}

XSession::XSession() {
    // A display number no other server holds: its lock file is free.
    for (number_ = 90 + int(QCoreApplication::applicationPid() % 400);; ++number_) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number_)) &&
            !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number_)))
            break;
    }
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Only the local socket is opened, and -noreset keeps the server from resetting when its last
    // client disconnects.
    server_->start(QStringLiteral("Xvfb"),
                   {display(), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server_->waitForStarted(10000)) {
        failure_ = QStringLiteral("Xvfb does not start: ") + server_->errorString();
        return;
    }
    const QByteArray name = display().toLatin1();
    // Also stops polling if Xvfb has exited; connection_ then stays null and the check below
    // records the failure. A connection in error must still be disconnected to free it.
    WaitUntil([&] {
        if (server_->state() != QProcess::Running) return true;
        xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        connection_ = c;
        return true;
    });
    if (!connection_) {
        failure_ = QStringLiteral("no X server on ") + display();
        return;
    }
    // Root of the first screen; all property reads, tree walks and client messages start from it.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    manager_ = std::make_unique<QProcess>();
    // openbox inherits this environment with DISPLAY pointed at the new server, so it manages that
    // screen and not the caller's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    manager_->setProcessEnvironment(env);
    manager_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager_->waitForStarted(10000)) {
        failure_ = QStringLiteral("openbox does not start: ") + manager_->errorString();
        return;
    }
    // The window manager is there once it names its check window on the root.
    if (!WaitUntil([&] { return !cardinals(root_, "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty(); }))
        failure_ = QStringLiteral("openbox did not take the screen");
}

XSession::~XSession() {
    if (connection_) xcb_disconnect(connection_);
    // The list order stops openbox before Xvfb; each gets 5 s after terminate, then is killed and
    // given another 5 s.
    for (auto* p : {manager_.get(), server_.get()}) {
        if (!p || p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

// Runs synchronously against this display; true only when xdotool exits normally with code 0
// within 20 s.
bool XSession::xdotool(const QStringList& arguments) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QPoint XSession::pointer() const {
    auto r = take(xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    // Root coordinates, or (-1, -1) when the query gets no reply.
    return r ? QPoint(r->root_x, r->root_y) : QPoint(-1, -1);
}

bool XSession::movePointer(const QPoint& to) const {
    // xdotool's own waiting hangs when the pointer is already there.
    return xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}) &&
           WaitUntil([&] { return pointer() == to; });
}

std::uint32_t XSession::atom(const char* name) const {
    // only_if_exists is 0, so the atom is created if absent; 0 is returned on error.
    auto r = take(xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name),
                                        nullptr));
    return r ? r->atom : 0;
}

std::vector<std::uint32_t> XSession::cardinals(std::uint32_t window, const char* property,
                                               const char* type) const {
    // Asks for at most 64 32-bit units of the given type; an absent property, another type or a
    // format other than 32 yields an empty vector.
    auto r = take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), atom(type), 0, 64), nullptr));
    std::vector<std::uint32_t> values;
    if (!r || r->format != 32) return values;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    // The value length is in bytes, so dividing by 4 gives the number of 32-bit values.
    values.assign(data, data + xcb_get_property_value_length(r.get()) / 4);
    return values;
}

QString XSession::text(std::uint32_t window, const char* property) const {
    // Any type, up to 1024 units (4096 bytes), read as UTF-8; no reply gives an empty string.
    auto r = take(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!r) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                             xcb_get_property_value_length(r.get()));
}

// Depth-first: a child carrying _NET_WM_PID is taken as a client and its subtree is not searched;
// any other child is descended into.
void XSession::collectClients(std::uint32_t parent, std::vector<std::uint32_t>& out) const {
    auto tree = take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (!cardinals(children[i], "_NET_WM_PID", "CARDINAL").empty())
            out.push_back(children[i]);
        else
            collectClients(children[i], out);
    }
}

XClientWindow XSession::window(std::uint32_t id) const {
    XClientWindow w;
    w.id = id;
    w.title = text(id, "_NET_WM_NAME");
    // wmState takes the first WM_STATE value and keeps its default when the property is absent.
    const auto state = cardinals(id, "WM_STATE", "WM_STATE");
    if (!state.empty()) w.wmState = int(state[0]);
    auto attributes = take(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr));
    // Viewable means mapped with all ancestors mapped, so an unmapped frame makes its client not
    // viewable.
    w.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    return w;
}

std::vector<XClientWindow> XSession::clientWindows(qint64 pid) const {
    std::vector<std::uint32_t> ids;
    collectClients(root_, ids);
    std::vector<XClientWindow> found;
    for (std::uint32_t id : ids) {
        const auto owner = cardinals(id, "_NET_WM_PID", "CARDINAL");
        // Keeps only windows owned by pid whose _NET_WM_NAME is non-empty; other title properties
        // are not read.
        if (owner.empty() || qint64(owner[0]) != pid) continue;
        XClientWindow w = window(id);
        if (!w.title.isEmpty()) found.push_back(w);
    }
    return found;
}

bool XSession::exists(std::uint32_t id) const {
    // A destroyed id makes the request fail, so the reply is null.
    auto r = take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
    return r != nullptr;
}

// Client area in root coordinates: the origin comes from translating (0, 0) to the root, the size
// from the geometry, without the border. Either request failing gives an empty QRect.
QRect XSession::insideGeometry(std::uint32_t id) const {
    auto g = take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
    auto t = take(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, id, root_, 0, 0), nullptr));
    if (!g || !t) return {};
    return QRect(t->dst_x, t->dst_y, g->width, g->height);
}

std::vector<QSize> XSession::iconSizes(std::uint32_t id) const {
    // Width, height and that many pixels, one picture after the other; 256 x 256 and less fit in 1 MB.
    auto r = take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, id, atom("_NET_WM_ICON"), atom("CARDINAL"), 0, 1 << 18),
        nullptr));
    std::vector<QSize> sizes;
    if (!r || r->format != 32) return sizes;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    const std::size_t count = std::size_t(xcb_get_property_value_length(r.get())) / 4;
    // Each picture takes 2 + w*h values, e.g. 16x16 then 32x32 puts headers at 0 and 258, and the
    // next would be 1284; only headers are read and the loop ends when fewer than two values
    // remain. 1 << 18 units is 1 MB.
    for (std::size_t at = 0; at + 2 <= count;) {
        const std::size_t w = data[at], h = data[at + 1];
        sizes.emplace_back(int(w), int(h));
        at += 2 + w * h;
    }
    return sizes;
}

FrameExtents XSession::frameExtents(std::uint32_t id) const {
    const auto e = cardinals(id, "_NET_FRAME_EXTENTS", "CARDINAL");
    // The property holds left, right, top, bottom; fewer than four values gives default extents.
    if (e.size() < 4) return {};
    return {int(e[0]), int(e[1]), int(e[2]), int(e[3])};
}

QRect XSession::frameGeometry(std::uint32_t id) const {
    const FrameExtents e = frameExtents(id);
    // Grows the client area by the frame: inside 100,100 400x300 with extents 1,1,20,1 gives 99,80
    // 402x321.
    return insideGeometry(id).adjusted(-e.left, -e.top, e.right, e.bottom);
}

std::uint32_t XSession::activeWindow() const {
    const auto a = cardinals(root_, "_NET_ACTIVE_WINDOW", "WINDOW");
    // 0 when the root has no _NET_ACTIVE_WINDOW.
    return a.empty() ? 0 : a[0];
}

XCursorImage XSession::cursorImage() const {
    // XFixes needs its version negotiated before other requests; the reply is never read, so the
    // unchecked form is used.
    xcb_xfixes_query_version_unchecked(connection_, 4, 0);
    auto r = take(
        xcb_xfixes_get_cursor_image_reply(connection_, xcb_xfixes_get_cursor_image(connection_), nullptr));
    XCursorImage c;
    if (!r) return c;
    c.hotSpot = QPoint(r->xhot, r->yhot);
    c.image = QImage(r->width, r->height, QImage::Format_ARGB32);
    const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(r.get());
    // Copies the ARGB pixels row by row; with no reply the image stays default and the hot spot is
    // unset.
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x) c.image.setPixel(x, y, pixels[y * r->width + x]);
    return c;
}

void XSession::clientMessage(std::uint32_t window, const char* type, std::vector<std::uint32_t> data) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    // Missing data words are padded with zeros to the five that a 32-bit client message carries.
    data.resize(5);
    for (int i = 0; i < 5; ++i) event.data.data32[i] = data[i];
    // Sent to the root with substructure redirect and notify masks so the window manager receives
    // it; flushed because nothing waits for a reply that would flush it.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void XSession::requestClose(std::uint32_t id) const {
    // Data is timestamp then source indication, where 2 marks a direct user action.
    clientMessage(id, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
}

void XSession::requestMinimise(std::uint32_t id) const {
    clientMessage(id, "WM_CHANGE_STATE", {3});  // IconicState
}

void XSession::requestActivate(std::uint32_t id) const {
    // Source indication 2, current time, and 0 for no currently active window.
    clientMessage(id, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
}
