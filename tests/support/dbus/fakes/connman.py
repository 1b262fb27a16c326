'''A fake ConnMan daemon for python3-dbusmock: the manager "/", technologies
and services with the message shapes of connmand, plus helpers on the mock
interface to add and remove services, change properties and call the
registered agent from the fake's own connection.'''

import dbus
import dbusmock

BUS_NAME = 'net.connman'
MAIN_OBJ = '/'
MAIN_IFACE = 'net.connman.Manager'
SYSTEM_BUS = True

TECH_IFACE = 'net.connman.Technology'
SERVICE_IFACE = 'net.connman.Service'
AGENT_IFACE = 'net.connman.Agent'
MOCK_IFACE = dbusmock.MOCK_IFACE
TECH_ROOT = '/net/connman/technology/'
SERVICE_ROOT = '/net/connman/service/'


def fail(name, text):
    raise dbus.exceptions.DBusException(text, name='net.connman.Error.' + name)


def objects():
    return dbusmock.mockobject.objects


def manager():
    return objects()[MAIN_OBJ]


def props_of(path):
    obj = objects()[path]
    return obj.props[obj.interface]


def emit_changed(path, name, value):
    obj = objects()[path]
    obj.EmitSignal(obj.interface, 'PropertyChanged', 'sv', [name, value])


def store(path, name, value):
    props_of(path)[name] = value
    emit_changed(path, name, value)


def strings(values):
    return dbus.Array([dbus.String(v) for v in values], signature='s')


def services_changed(mock, removed):
    changed = [(dbus.ObjectPath(p), dbus.Dictionary({}, signature='sv')) for p in mock.services]
    mock.EmitSignal(MAIN_IFACE, 'ServicesChanged', 'a(oa{sv})ao',
                    [dbus.Array(changed, signature='(oa{sv})'), dbus.Array(removed, signature='o')])


# Manager

def manager_set_property(self, name, value):
    if name != 'OfflineMode':
        fail('InvalidProperty', 'Invalid property')
    store(MAIN_OBJ, name, dbus.Boolean(value))


def get_technologies(self):
    return dbus.Array([(dbus.ObjectPath(p), props_of(p)) for p in self.technologies], signature='(oa{sv})')


def get_services(self):
    return dbus.Array([(dbus.ObjectPath(p), props_of(p)) for p in self.services], signature='(oa{sv})')


@dbus.service.method(MAIN_IFACE, in_signature='o', out_signature='', sender_keyword='sender')
def RegisterAgent(self, path, sender=None):
    if self.agent is not None:
        fail('AlreadyExists', 'Already exists')
    self.agent = (sender, str(path))


@dbus.service.method(MAIN_IFACE, in_signature='o', out_signature='', sender_keyword='sender')
def UnregisterAgent(self, path, sender=None):
    if self.agent is None or self.agent != (sender, str(path)):
        fail('NotRegistered', 'Not registered')
    self.agent = None


# Technologies

def tech_set_property(self, name, value):
    props = self.props[TECH_IFACE]
    if name in ('Powered', 'Tethering'):
        if bool(props[name]) == bool(value):
            fail('AlreadyEnabled' if value else 'AlreadyDisabled', 'Already enabled' if value else 'Already disabled')
        store(self.path, name, dbus.Boolean(value))
    elif name == 'TetheringIdentifier':
        store(self.path, name, dbus.String(value))
    elif name == 'TetheringPassphrase':
        if len(value) < 8:
            fail('InvalidArguments', 'Invalid arguments')
        store(self.path, name, dbus.String(value))
    else:
        fail('InvalidProperty', 'Invalid property')


def tech_scan(self):
    props = self.props[TECH_IFACE]
    if props['Type'] != 'wifi':
        fail('NotSupported', 'Not supported')
    if not props['Powered']:
        fail('NoCarrier', 'No carrier')


def add_technology(mock, kind, name, powered):
    path = TECH_ROOT + kind
    props = {
        'Name': dbus.String(name),
        'Type': dbus.String(kind),
        'Powered': dbus.Boolean(powered),
        'Connected': dbus.Boolean(False),
        'Tethering': dbus.Boolean(False),
    }
    if kind == 'wifi':
        props['TetheringIdentifier'] = dbus.String('')
        props['TetheringPassphrase'] = dbus.String('')
    mock.AddObject(path, TECH_IFACE, props, [])
    obj = objects()[path]
    obj.AddMethod(TECH_IFACE, 'SetProperty', 'sv', '', tech_set_property)
    obj.AddMethod(TECH_IFACE, 'Scan', '', '', tech_scan)
    mock.technologies.append(path)
    return path


@dbus.service.method(MOCK_IFACE, in_signature='ssb', out_signature='o')
def AddTechnology(self, kind, name, powered):
    '''Adds a technology and announces it with TechnologyAdded.'''
    path = add_technology(self, kind, name, powered)
    self.EmitSignal(MAIN_IFACE, 'TechnologyAdded', 'oa{sv}', [dbus.ObjectPath(path), props_of(path)])
    return path


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveTechnology(self, path):
    '''Removes a technology and announces it with TechnologyRemoved.'''
    self.technologies.remove(path)
    self.RemoveObject(path)
    self.EmitSignal(MAIN_IFACE, 'TechnologyRemoved', 'o', [dbus.ObjectPath(path)])


# Services

def service_set_property(self, name, value):
    props = self.props[SERVICE_IFACE]
    if name == 'AutoConnect':
        store(self.path, name, dbus.Boolean(value))
    elif name in ('Nameservers.Configuration', 'Timeservers.Configuration', 'Domains.Configuration'):
        config = strings(value)
        store(self.path, name, config)
        store(self.path, name.split('.')[0], config)
    elif name in ('IPv4.Configuration', 'IPv6.Configuration', 'Proxy.Configuration'):
        config = dbus.Dictionary(value, signature='sv')
        store(self.path, name, config)
        if name != 'Proxy.Configuration' and str(config.get('Method', '')) == 'manual':
            store(self.path, name.split('.')[0], config)
    else:
        fail('InvalidProperty', 'Invalid property')
    del props  # the stored values are read back through GetProperties


def service_connect(self):
    props = self.props[SERVICE_IFACE]
    if props['State'] in ('ready', 'online'):
        fail('AlreadyConnected', 'Already connected')
    for state in ('association', 'configuration', 'ready'):
        store(self.path, 'State', dbus.String(state))


def service_disconnect(self):
    props = self.props[SERVICE_IFACE]
    if props['State'] in ('idle', 'disconnect', 'failure'):
        fail('NotConnected', 'Not connected')
    store(self.path, 'State', dbus.String('idle'))


def service_remove(self):
    props = self.props[SERVICE_IFACE]
    if props['Type'] == 'ethernet':
        fail('NotSupported', 'Not supported')
    store(self.path, 'Favorite', dbus.Boolean(False))
    if props['State'] != 'idle':
        store(self.path, 'State', dbus.String('idle'))


@dbus.service.method(MOCK_IFACE, in_signature='sa{sv}', out_signature='o')
def AddService(self, name, properties):
    '''Adds /net/connman/service/<name>; unset properties take the values of
    an unconfigured service. Announced with ServicesChanged.'''
    path = SERVICE_ROOT + name
    props = {
        'State': dbus.String('idle'),
        'Error': dbus.String(''),
        'Name': dbus.String(name),
        'Type': dbus.String('wifi'),
        'Security': strings([]),
        'Strength': dbus.Byte(0),
        'Favorite': dbus.Boolean(False),
        'Immutable': dbus.Boolean(False),
        'AutoConnect': dbus.Boolean(False),
        'Nameservers': strings([]),
        'Nameservers.Configuration': strings([]),
        'Timeservers': strings([]),
        'Timeservers.Configuration': strings([]),
        'Domains': strings([]),
        'Domains.Configuration': strings([]),
        'IPv4': dbus.Dictionary({}, signature='sv'),
        'IPv4.Configuration': dbus.Dictionary({'Method': dbus.String('dhcp')}, signature='sv'),
        'IPv6': dbus.Dictionary({}, signature='sv'),
        'IPv6.Configuration': dbus.Dictionary({'Method': dbus.String('auto'),
                                               'Privacy': dbus.String('disabled')}, signature='sv'),
        'Proxy': dbus.Dictionary({}, signature='sv'),
        'Proxy.Configuration': dbus.Dictionary({}, signature='sv'),
        'Provider': dbus.Dictionary({}, signature='sv'),
        'Ethernet': dbus.Dictionary({'Method': dbus.String('auto'), 'Interface': dbus.String('wlan0'),
                                     'Address': dbus.String('02:00:00:00:00:01'), 'MTU': dbus.UInt16(1500)},
                                    signature='sv'),
    }
    props.update(properties)
    self.AddObject(path, SERVICE_IFACE, props, [
        ('GetProperties', '', 'a{sv}', 'ret = self.GetAll("%s")' % SERVICE_IFACE),
    ])
    obj = objects()[path]
    obj.AddMethod(SERVICE_IFACE, 'SetProperty', 'sv', '', service_set_property)
    obj.AddMethod(SERVICE_IFACE, 'Connect', '', '', service_connect)
    obj.AddMethod(SERVICE_IFACE, 'Disconnect', '', '', service_disconnect)
    obj.AddMethod(SERVICE_IFACE, 'Remove', '', '', service_remove)
    self.services.append(path)
    changed = [(dbus.ObjectPath(p), props_of(p) if p == path else dbus.Dictionary({}, signature='sv'))
               for p in self.services]
    self.EmitSignal(MAIN_IFACE, 'ServicesChanged', 'a(oa{sv})ao',
                    [dbus.Array(changed, signature='(oa{sv})'), dbus.Array([], signature='o')])
    return path


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def RemoveService(self, path):
    '''Removes a service and announces it with ServicesChanged.'''
    self.services.remove(path)
    self.RemoveObject(path)
    services_changed(self, [dbus.ObjectPath(path)])


@dbus.service.method(MOCK_IFACE, in_signature='oa(sv)', out_signature='')
def ChangeProperties(self, path, changes):
    '''Stores each (name, value) of the object at `path` and emits one
    PropertyChanged per pair, in order (the same name may come twice).'''
    for name, value in changes:
        store(str(path), str(name), value)


# The agent, called from the fake's own connection. Every answer comes back
# as the mock signal AgentReplied(method, error name or "", reply dictionary).

def call_agent(mock, method, signature, args):
    if mock.agent is None:
        fail('NotRegistered', 'No agent registered')
    owner, path = mock.agent

    def replied(*ret):
        reply = ret[0] if ret else dbus.Dictionary({}, signature='sv')
        mock.EmitSignal(MOCK_IFACE, 'AgentReplied', 'ssa{sv}', [method, '', reply])

    def refused(error):
        mock.EmitSignal(MOCK_IFACE, 'AgentReplied', 'ssa{sv}',
                        [method, error.get_dbus_name(), dbus.Dictionary({}, signature='sv')])

    mock.connection.call_async(owner, path, AGENT_IFACE, method, signature, args, replied, refused, timeout=600)


@dbus.service.method(MOCK_IFACE, in_signature='oa{sv}', out_signature='')
def AgentRequestInput(self, service, fields):
    call_agent(self, 'RequestInput', 'oa{sv}', (service, dbus.Dictionary(fields, signature='sv')))


@dbus.service.method(MOCK_IFACE, in_signature='os', out_signature='')
def AgentReportError(self, service, error):
    call_agent(self, 'ReportError', 'os', (service, error))


@dbus.service.method(MOCK_IFACE, in_signature='os', out_signature='')
def AgentRequestBrowser(self, service, url):
    call_agent(self, 'RequestBrowser', 'os', (service, url))


@dbus.service.method(MOCK_IFACE, in_signature='oa{sv}', out_signature='')
def AgentRequestPeerAuthorization(self, peer, fields):
    call_agent(self, 'RequestPeerAuthorization', 'oa{sv}', (peer, dbus.Dictionary(fields, signature='sv')))


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def AgentCancel(self):
    call_agent(self, 'Cancel', '', ())


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def AgentRelease(self):
    call_agent(self, 'Release', '', ())


def load(mock, parameters):
    mock.technologies = []
    mock.services = []
    mock.agent = None
    mock.AddProperties(MAIN_IFACE, {
        'State': dbus.String('idle'),
        'OfflineMode': dbus.Boolean(False),
        'SessionMode': dbus.Boolean(False),
    })
    mock.AddMethods(MAIN_IFACE, [
        ('GetProperties', '', 'a{sv}', 'ret = self.GetAll("%s")' % MAIN_IFACE),
    ])
    mock.AddMethod(MAIN_IFACE, 'SetProperty', 'sv', '', manager_set_property)
    mock.AddMethod(MAIN_IFACE, 'GetTechnologies', '', 'a(oa{sv})', get_technologies)
    mock.AddMethod(MAIN_IFACE, 'GetServices', '', 'a(oa{sv})', get_services)
    add_technology(mock, 'ethernet', 'Wired', parameters.get('EthernetPowered', True))
    add_technology(mock, 'wifi', 'WiFi', parameters.get('WifiPowered', True))
