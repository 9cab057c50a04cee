#!/usr/bin/env python3
"""Forges one ENet disconnect to a host on 127.0.0.1, as if from its peer.

    forge_disconnect.py HOST_PORT

Watches the loopback device for a packet a peer sends to HOST_PORT (needs root: a
packet socket and a raw one), copies the peer ID and session bits of its ENet header
into an unsequenced disconnect command, and sends that from the peer's own address and
port. Prints the time (seconds since the epoch) it was sent. Gives up after 10 s."""

import socket
import struct
import sys
import time

ETH_P_ALL = 3
ENET_DISCONNECT = 4
ENET_HEADER_FLAGS = 0xC000  # sent time and compressed; the session bits are kept


def catch(host_port, until):
    sniffer = socket.socket(socket.AF_PACKET, socket.SOCK_RAW, socket.htons(ETH_P_ALL))
    sniffer.bind(("lo", 0))
    sniffer.settimeout(0.2)
    while time.time() < until:
        try:
            frame = sniffer.recv(4096)
        except socket.timeout:
            continue
        ip = frame[14:]
        if len(ip) < 28 or ip[0] >> 4 != 4 or ip[9] != socket.IPPROTO_UDP:
            continue
        udp = ip[(ip[0] & 15) * 4:]
        source_port, target_port = struct.unpack("!HH", udp[:4])
        if target_port != host_port or source_port == host_port or len(udp) < 12:
            continue
        (peer_id,) = struct.unpack("!H", udp[8:10])
        return source_port, peer_id & ~ENET_HEADER_FLAGS
    return None


def send_from(source_port, target_port, payload):
    udp = struct.pack("!HHHH", source_port, target_port, 8 + len(payload), 0) + payload
    loopback = socket.inet_aton("127.0.0.1")
    # The kernel fills in the IP header's checksum and id; a zero UDP checksum is none.
    ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + len(udp), 0, 0, 64,
                     socket.IPPROTO_UDP, 0, loopback, loopback)
    raw = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_RAW)
    raw.sendto(ip + udp, ("127.0.0.1", 0))


def main():
    host_port = int(sys.argv[1])
    caught = catch(host_port, time.time() + 10)
    if caught is None:
        print("no packet to port %d seen" % host_port, file=sys.stderr)
        return 1
    source_port, peer_id = caught
    # ENet header (peer ID), command header (command, channel 0xFF, reliable sequence
    # number), the disconnect's data.
    send_from(source_port, host_port,
              struct.pack("!HBBHI", peer_id, ENET_DISCONNECT, 0xFF, 0, 0))
    print("%.3f" % time.time())
    return 0


if __name__ == "__main__":
    sys.exit(main())
