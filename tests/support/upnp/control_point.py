#!/usr/bin/python3
"""A UPnP control point for tests and manual checks, over GUPnP.

  control_point.py [--iface IF] [--timeout S] (--type T | --uuid U) discover
      device UDN TYPE FRIENDLY_NAME LOCATION, then per service:
      service TYPE and one "action TYPE NAME" line per SCPD action
  ... call SERVICE ACTION [NAME=VALUE ...] [+ SERVICE ACTION ...]
      per action: "call ACTION", one "out NAME=VALUE" line per output and
      "ok", or "fault CODE TEXT"; exit status 2 when any action failed
  ... subscribe SERVICE [SERVICE ...]
      "subscribed SERVICE" once the subscription holds, then
      "event SERVICE VARIABLE VALUE" per notified variable (line breaks as \\n)

SERVICE is a service type or its short name ("AVTransport"). Run with
/usr/bin/python3 (the interpreter with gi). Exit status 1 when the device is
not found in time.
"""
import argparse
import sys
import xml.etree.ElementTree as ET

import gi

gi.require_version("GLib", "2.0")
gi.require_version("GSSDP", "1.6")
gi.require_version("GUPnP", "1.6")
gi.require_version("Soup", "3.0")
from gi.repository import Gio, GLib, GObject, GSSDP, GUPnP, Soup  # noqa: E402

OUT = GUPnP.ServiceActionArgDirection.OUT


def say(text):
    print(text, flush=True)


def one_line(value):
    return str(value).replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


def new_context(iface):
    # GUPnP listens for HTTP on the TCP port equal to the UDP port the kernel gave
    # its SSDP socket; after many connections on the interface that TCP port may be
    # held (TIME_WAIT), and a new context draws another.
    for attempt in range(50):
        try:
            return GUPnP.Context.new_full(iface, None, 0, GSSDP.UDAVersion.VERSION_1_0)
        except GLib.Error as e:
            if e.domain != "gupnp-server-error" or attempt == 49:
                raise


class ControlPoint:
    def __init__(self, args):
        self.args = args
        self.loop = GLib.MainLoop()
        self.status = 0
        self.device = None
        self.context = new_context(args.iface)
        if args.uuid:
            target = "uuid:" + args.uuid
        else:
            target = args.type
        self.cp = GUPnP.ControlPoint.new(self.context, target)
        self.cp.connect("device-proxy-available", self.on_device)
        self.cp.set_active(True)
        GLib.timeout_add(int(args.timeout * 1000), self.on_timeout)

    def finish(self, status):
        self.status = status
        self.loop.quit()

    def on_timeout(self):
        if self.device is None:
            say("error: no device found")
            self.finish(1)
        elif self.args.command != "subscribe":
            say("error: timed out")
            self.finish(1)
        return False

    def on_device(self, _cp, device):
        if self.device is not None:
            return
        if self.args.uuid and device.get_udn() != "uuid:" + self.args.uuid:
            return
        self.device = device
        GLib.idle_add(self.run_command)

    def service(self, name):
        for svc in self.device.list_services():
            kind = svc.get_service_type()
            if kind == name or kind.split(":")[-2] == name:
                return svc
        return None

    def introspect(self, svc, done):
        def finished(source, result):
            try:
                done(source.introspect_finish(result))
            except GLib.Error as err:
                say("error: SCPD of %s: %s" % (svc.get_service_type(), err.message))
                self.finish(1)

        svc.introspect_async(None, finished)

    def run_command(self):
        getattr(self, "cmd_" + self.args.command)()
        return False

    def cmd_discover(self):
        d = self.device
        say("device %s %s %s %s" % (d.get_udn(), d.get_device_type(), d.get_friendly_name(), d.get_location()))
        services = list(d.list_services())

        def next_service():
            if not services:
                self.finish(0)
                return
            svc = services.pop(0)
            kind = svc.get_service_type()
            say("service " + kind)

            def listed(intro):
                for name in intro.list_action_names():
                    say("action %s %s" % (kind, name))
                next_service()

            self.introspect(svc, listed)

        next_service()

    def cmd_call(self):
        calls = []
        current = []
        for word in self.args.rest:
            if word == "+":
                calls.append(current)
                current = []
            else:
                current.append(word)
        calls.append(current)
        failed = [False]

        def next_call():
            if not calls:
                self.finish(2 if failed[0] else 0)
                return
            words = calls.pop(0)
            if len(words) < 2:
                say("error: a call needs SERVICE ACTION")
                self.finish(1)
                return
            svc = self.service(words[0])
            if svc is None:
                say("error: no service " + words[0])
                self.finish(1)
                return
            name = words[1]
            inputs = [w.split("=", 1) for w in words[2:]]

            def invoke(intro):
                info = intro.get_action(name)
                outs = [a.name for a in info.arguments if a.direction == OUT] if info else []
                values = []
                for _k, v in inputs:
                    gv = GObject.Value(GObject.TYPE_STRING)
                    gv.set_string(v)
                    values.append(gv)
                action = GUPnP.ServiceProxyAction.new_from_list(name, [k for k, _v in inputs], values)
                say("call " + name)
                try:
                    svc.call_action(action, None)
                    ok, results = action.get_result_list(outs, [GObject.TYPE_STRING] * len(outs))
                    for key, value in zip(outs, results):
                        say("out %s=%s" % (key, one_line(value if value is not None else "")))
                    say("ok")
                except GLib.Error as err:
                    failed[0] = True
                    if err.domain == "gupnp-control-error-quark" or err.code >= 400:
                        say("fault %d %s" % (err.code, one_line(err.message)))
                    else:
                        say("error %s %d %s" % (err.domain, err.code, one_line(err.message)))
                next_call()

            self.introspect(svc, invoke)

        next_call()

    def cmd_subscribe(self):
        self.session = Soup.Session()
        self.server = Soup.Server()
        self.server.listen(Gio.InetSocketAddress.new_from_string(self.context.get_host_ip(), 0), 0)
        for name in self.args.rest:
            svc = self.service(name)
            if svc is None:
                say("error: no service " + name)
                self.finish(1)
                return
            self.subscribe(svc, None)

    def subscribe(self, svc, _intro):
        # SUBSCRIBE and NOTIFY by hand: GUPnP's proxy refuses (412) an initial
        # NOTIFY that overtakes the SUBSCRIBE answer, which ends the subscription.
        short = svc.get_service_type().split(":")[-2]
        host = self.context.get_host_ip()
        path = "/events/" + short
        early = []
        state = {"sid": None}

        def emit(body):
            try:
                root = ET.fromstring(body)
            except ET.ParseError:
                say("error: NOTIFY of %s does not parse" % short)
                return
            for prop in root:
                for var in prop:
                    name = var.tag.split("}")[-1]
                    say("event %s %s %s" % (short, name, one_line(var.text or "")))

        def on_notify(_server, msg, _path, _query):
            headers = msg.get_request_headers()
            sid = headers.get_one("SID")
            body = msg.get_request_body().flatten().get_data().decode("utf-8", "replace")
            msg.set_status(200, None)
            if state["sid"] is None:
                early.append((sid, body))
            elif sid == state["sid"]:
                emit(body)

        self.server.add_handler(path, on_notify)
        port = self.server.get_uris()[0].get_port()
        msg = Soup.Message.new("SUBSCRIBE", svc.get_event_subscription_url())
        req = msg.get_request_headers()
        req.append("CALLBACK", "<http://%s:%d%s>" % (host, port, path))
        req.append("NT", "upnp:event")
        req.append("TIMEOUT", "Second-1800")

        def answered(session, result):
            try:
                session.send_and_read_finish(result)
            except GLib.Error as err:
                say("error: SUBSCRIBE %s: %s" % (short, err.message))
                self.finish(1)
                return
            sid = msg.get_response_headers().get_one("SID")
            if msg.get_status() != 200 or not sid:
                say("error: SUBSCRIBE %s answered %d" % (short, msg.get_status()))
                self.finish(1)
                return
            state["sid"] = sid
            say("subscribed " + short)
            for early_sid, body in early:
                if early_sid == sid:
                    emit(body)
            early.clear()

        self.session.send_and_read_async(msg, GLib.PRIORITY_DEFAULT, None, answered)


def main():
    parser = argparse.ArgumentParser(description="UPnP control point over GUPnP")
    parser.add_argument("--iface", default="lo")
    parser.add_argument("--timeout", type=float, default=20.0)
    who = parser.add_mutually_exclusive_group(required=True)
    who.add_argument("--type")
    who.add_argument("--uuid")
    parser.add_argument("command", choices=["discover", "call", "subscribe"])
    parser.add_argument("rest", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    cp = ControlPoint(args)
    cp.loop.run()
    return cp.status


if __name__ == "__main__":
    sys.exit(main())
