// The desktop's screen-reader switch, read through GSettings.
#include "desktop_setting.h"

#include <gio/gio.h>

namespace speech {

namespace {

constexpr const char* SCHEMA = "org.gnome.desktop.a11y.applications";
constexpr const char* KEY = "screen-reader-enabled";

// GLib says on standard error when it falls back to settings held in memory
// only (no dconf); for a switch merely looked at, that is no news.
void quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

bool desktop_screen_reader_on() {
    // A desktop session has a session bus; without one there is no switch
    // to read, and the settings backend would try to start a bus of its own.
    const char* bus = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return false;
    // A missing schema would abort g_settings_new: look it up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, SCHEMA, TRUE);
    if (!schema) return false;
    bool on = false;
    if (g_settings_schema_has_key(schema, KEY)) {
        guint handler = g_log_set_handler("GLib-GIO", G_LOG_LEVEL_MESSAGE, quiet, nullptr);
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        on = g_settings_get_boolean(settings, KEY) != FALSE;
        g_object_unref(settings);
        g_log_remove_handler("GLib-GIO", handler);
    }
    g_settings_schema_unref(schema);
    return on;
}

}  // namespace speech
