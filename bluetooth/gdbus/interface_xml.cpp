// Introspection documents of exported objects, in the compact form of the
// Bluetooth manager's copy or the one-element-per-line form of the network
// manager's copy.
#include <cstdarg>
#include <string>

#include "object_data.h"
#include "variant.h"

namespace gdbus {
namespace {

void append_format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append_format(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* text = g_strdup_vprintf(format, args);
    va_end(args);
    out += text;
    g_free(text);
}

bool has_args(const GDBusArgEntry* args) {
    return args != nullptr && args->name != nullptr;
}

// Compact form: no whitespace but the newlines after arguments and signals.
void compact_args(std::string& out, const GDBusArgEntry* args, const char* direction) {
    for (; args != nullptr && args->name != nullptr; ++args) {
        append_format(out, "<arg name=\"%s\" type=\"%s\"", args->name, args->signature);
        if (direction != nullptr) {
            append_format(out, " direction=\"%s\"/>\n", direction);
        } else {
            out += "/>\n";
        }
    }
}

const char kDeprecated[] = "<annotation name=\"org.freedesktop.DBus.Deprecated\" value=\"true\"/>";
const char kNoReply[] = "<annotation name=\"org.freedesktop.DBus.Method.NoReply\" value=\"true\"/>";

void compact_interface(std::string& out, const interface_data* iface) {
    append_format(out, "<interface name=\"%s\">", iface->name);
    for (const GDBusMethodEntry* m = iface->methods; m != nullptr && m->name != nullptr; ++m) {
        if (!method_visible(m)) {
            continue;
        }
        append_format(out, "<method name=\"%s\">", m->name);
        compact_args(out, m->in_args, "in");
        compact_args(out, m->out_args, "out");
        if (m->flags & G_DBUS_METHOD_FLAG_DEPRECATED) {
            out += kDeprecated;
        }
        if (m->flags & G_DBUS_METHOD_FLAG_NOREPLY) {
            out += kNoReply;
        }
        out += "</method>";
    }
    for (const GDBusSignalEntry* s = iface->signals; s != nullptr && s->name != nullptr; ++s) {
        if (!signal_visible(s)) {
            continue;
        }
        append_format(out, "<signal name=\"%s\">", s->name);
        compact_args(out, s->args, nullptr);
        if (s->flags & G_DBUS_SIGNAL_FLAG_DEPRECATED) {
            out += kDeprecated;
        }
        out += "</signal>\n";
    }
    for (const GDBusPropertyEntry* p = iface->properties; p != nullptr && p->name != nullptr; ++p) {
        if (!property_visible(p)) {
            continue;
        }
        append_format(out, "<property name=\"%s\" type=\"%s\" access=\"%s%s\">", p->name, p->type,
                      p->get != nullptr ? "read" : "", p->set != nullptr ? "write" : "");
        if (p->flags & G_DBUS_PROPERTY_FLAG_DEPRECATED) {
            out += kDeprecated;
        }
        out += "</property>";
    }
    out += "</interface>";
}

void lined_args(std::string& out, const GDBusArgEntry* args, const char* direction) {
    for (; args != nullptr && args->name != nullptr; ++args) {
        append_format(out, "\t\t\t<arg name=\"%s\" type=\"%s\"", args->name, args->signature);
        if (direction != nullptr) {
            append_format(out, " direction=\"%s\"/>\n", direction);
        } else {
            out += "/>\n";
        }
    }
}

void lined_interface(std::string& out, const interface_data* iface) {
    append_format(out, "\t<interface name=\"%s\">\n", iface->name);
    for (const GDBusMethodEntry* m = iface->methods; m != nullptr && m->name != nullptr; ++m) {
        if (!method_visible(m)) {
            continue;
        }
        bool deprecated = (m->flags & G_DBUS_METHOD_FLAG_DEPRECATED) != 0;
        bool noreply = (m->flags & G_DBUS_METHOD_FLAG_NOREPLY) != 0;
        if (!has_args(m->in_args) && !has_args(m->out_args) && !deprecated && !noreply) {
            append_format(out, "\t\t<method name=\"%s\"/>\n", m->name);
            continue;
        }
        append_format(out, "\t\t<method name=\"%s\">\n", m->name);
        lined_args(out, m->in_args, "in");
        lined_args(out, m->out_args, "out");
        if (deprecated) {
            out += std::string("\t\t\t") + kDeprecated + "\n";
        }
        if (noreply) {
            out += std::string("\t\t\t") + kNoReply + "\n";
        }
        out += "\t\t</method>\n";
    }
    for (const GDBusSignalEntry* s = iface->signals; s != nullptr && s->name != nullptr; ++s) {
        if (!signal_visible(s)) {
            continue;
        }
        bool deprecated = (s->flags & G_DBUS_SIGNAL_FLAG_DEPRECATED) != 0;
        if (!has_args(s->args) && !deprecated) {
            append_format(out, "\t\t<signal name=\"%s\"/>\n", s->name);
            continue;
        }
        append_format(out, "\t\t<signal name=\"%s\">\n", s->name);
        lined_args(out, s->args, nullptr);
        if (deprecated) {
            out += std::string("\t\t\t") + kDeprecated + "\n";
        }
        out += "\t\t</signal>\n";
    }
    for (const GDBusPropertyEntry* p = iface->properties; p != nullptr && p->name != nullptr; ++p) {
        if (!property_visible(p)) {
            continue;
        }
        const char* read = p->get != nullptr ? "read" : "";
        const char* write = p->set != nullptr ? "write" : "";
        if (p->flags & G_DBUS_PROPERTY_FLAG_DEPRECATED) {
            append_format(out, "\t\t<property name=\"%s\" type=\"%s\" access=\"%s%s\">\n", p->name, p->type,
                          read, write);
            out += std::string("\t\t\t") + kDeprecated + "\n\t\t</property>\n";
        } else {
            append_format(out, "\t\t<property name=\"%s\" type=\"%s\" access=\"%s%s\"/>\n", p->name, p->type,
                          read, write);
        }
    }
    out += "\t</interface>\n";
}

}  // namespace

std::string introspect_document(const generic_data* data) {
    std::string out = DBUS_INTROSPECT_1_0_XML_DOCTYPE_DECL_NODE;
    out += variant::kNetwork ? "<node>\n" : "<node>";
    for (const interface_data* iface : data->interfaces) {
        if (variant::kNetwork) {
            lined_interface(out, iface);
        } else {
            compact_interface(out, iface);
        }
    }
    char** children = nullptr;
    if (dbus_connection_list_registered(data->conn, data->path, &children)) {
        for (char** child = children; child != nullptr && *child != nullptr; ++child) {
            append_format(out, variant::kNetwork ? "\t<node name=\"%s\"/>\n" : "<node name=\"%s\"/>", *child);
        }
        dbus_free_string_array(children);
    }
    out += variant::kNetwork ? "</node>\n" : "</node>";
    return out;
}

}  // namespace gdbus
