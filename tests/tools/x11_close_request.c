/* Waits for a top-level window whose title (_NET_WM_NAME, UTF-8) is the one given and
 * asks it to close the way a window manager's close button does: a WM_DELETE_WINDOW
 * client message (ICCCM). Prints the window id.
 *   x11-close-request TITLE [--find-only] [--timeout SECONDS]
 * Status 0 when found (and asked), 1 when no such window appeared in time. */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int HasTitle(Display* display, Window window, Atom netWmName, Atom utf8, const char* title) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int match = 0;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != NULL) {
        match = type == utf8 && strlen(title) == count && memcmp(data, title, count) == 0;
        XFree(data);
    }
    return match;
}

/* Searches the tree below root (no window manager reparents under Xvfb, but look deeper
 * anyway). */
static Window Find(Display* display, Window parent, Atom netWmName, Atom utf8, const char* title,
                   int depth) {
    Window root, up, *children = NULL, found = None;
    unsigned int n = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &n)) return None;
    for (unsigned int i = 0; i < n && found == None; ++i) {
        if (HasTitle(display, children[i], netWmName, utf8, title)) {
            found = children[i];
        } else if (depth < 3) {
            found = Find(display, children[i], netWmName, utf8, title, depth + 1);
        }
    }
    if (children != NULL) XFree(children);
    return found;
}

/* A window can go between the tree query that lists it and the next request about
   it (the game's own start-up windows, a window manager's): such an error only means
   that window is no longer a candidate. */
static int IgnoreError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s TITLE [--find-only] [--timeout SECONDS]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1];
    int findOnly = 0;
    double timeout = 20.0;
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--find-only") == 0) {
            findOnly = 1;
        } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeout = atof(argv[++i]);
        } else {
            fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Window window = None;
    for (double waited = 0; waited < timeout; waited += 0.05) {
        XSetErrorHandler(IgnoreError);
        window = Find(display, DefaultRootWindow(display), netWmName, utf8, title, 0);
        if (window != None) break;
        struct timespec pause = {0, 50 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    if (window == None) {
        fprintf(stderr, "no window titled \"%s\" within %g s\n", title, timeout);
        XCloseDisplay(display);
        return 1;
    }
    printf("0x%lx\n", (unsigned long)window);
    if (!findOnly) {
        XEvent event;
        memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
